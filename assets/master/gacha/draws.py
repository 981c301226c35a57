"""Each draw's prices, what it gives, and the rates text that says so."""

from collections import namedtuple

from master.core.common import DEVIL_COINS, EMERALDS, fill, parameter, text

PIECES, SET_PIECES, HOUR = 100000, 300000, 3600
FEATURED = [0]
SPIRITS, BASIC, PREMIUM, EQUIPMENT = 2, 3, 4, 6
FEATURED_SPIRITS = (20005, 20013, 20008, 20017, 20018, 20020)
FEATURED_HERO = 1009
FIRST_REWARD = 1601

# One of `goods`, each as likely as the others. A prize of 0 percent is the guaranteed result.
Prize = namedtuple("Prize", "percent count goods label")

HEROES = ("{0} 동료 조각", "{0}キャラの欠片", "{0} hero pieces", "{0}角色碎片")
SPIRIT = ("{0} 정령 조각", "{0}精霊の欠片", "{0} spirit pieces", "{0}精灵碎片")
SETS = ("{0} 세트 조각", "{0}セットの欠片", "{0} set pieces", "{0}套装碎片")
PICK_UP = ("픽업", "ピックアップ", "Featured", "UP")
WHETSTONES = ("숫돌", "砥石", "Whetstones", "磨石")
BOOKS = ("훈련서", "訓練の書", "Training books", "训练之书")
TOKENS = ("교역 증표", "交易の証", "Trade Tokens", "交易凭证")
DUST = ("수정 가루", "水晶の粉", "Crystal Dust", "水晶粉尘")
COINS = ("마계 코인", "魔界コイン", "Devil Coins", "魔界币")

RATE = ("{2}%   {0} ×{1}",) * 4
GUARANTEE = ("\\n{2}회마다 확정: {0} ×{1}", "\\n{2}回ごとに確定：{0} ×{1}", "\\nEvery {2} draws: {0} ×{1}",
             "\\n每{2}次必得：{0} ×{1}")
BUFFS = ("\\n10% 확률로 수량이 2배 또는 3배가 됩니다.", "\\n10%の確率で個数が2倍か3倍になります。",
         "\\nOne result in ten is doubled or tripled.", "\\n有10%的概率数量变为2倍或3倍。")


def pieces(*characters):
    return [PIECES + character for character in characters]


def set_pieces(percent, count, tier):
    goods = [SET_PIECES + 100 * tier + slot for slot in range(10)]
    return Prize(percent, count, goods, fill(SETS, ("R", "SR", "SSR")[tier - 6]))


def set_prizes(tier):
    return [set_pieces(5, 10, tier), set_pieces(25, 4, tier), set_pieces(55, 2, tier), Prize(15, tier, [53], TOKENS)]


R_HEROES = pieces(1001, 1002, 1003, 1004)

# group: the rates text, the draws between guaranteed results, the prizes
POOLS = {
    SPIRITS: (1000, 10, [
        Prize(0, 10, FEATURED, fill(SPIRIT, PICK_UP)), Prize(10, 5, FEATURED, fill(SPIRIT, PICK_UP)),
        Prize(45, 2, FEATURED, fill(SPIRIT, PICK_UP)), Prize(30, 3, [80, 81], BOOKS), Prize(15, 3, [53], TOKENS)]),
    BASIC: (1100, 10, [
        Prize(0, 20, R_HEROES, fill(HEROES, "R")), Prize(25, 4, R_HEROES, fill(HEROES, "R")),
        Prize(35, 5, pieces(1005, 1006, 1007, 1019), fill(HEROES, "N")),
        Prize(30, 5, pieces(20001, 20002, 20003, 20004, 20007, 20009, 20010, 20011, 20021, 20022, 20023, 20024,
                            20025, 20030), fill(SPIRIT, "N/R")),
        Prize(10, 20, [DEVIL_COINS], COINS)]),
    PREMIUM: (1101, 30, [
        Prize(0, 30, FEATURED, fill(HEROES, PICK_UP)), Prize(1, 20, pieces(1016), fill(HEROES, "LR")),
        Prize(6, 10, pieces(1014, 1015), fill(HEROES, "UR")),
        Prize(18, 8, pieces(1011, 1012, 1013, 1018), fill(HEROES, "SSR")),
        Prize(25, 5, FEATURED, fill(HEROES, PICK_UP)), Prize(30, 6, pieces(1008, 1010, 1017), fill(HEROES, "SR")),
        Prize(20, 10, R_HEROES, fill(HEROES, "R"))]),
    EQUIPMENT: (1200, 10, [
        set_pieces(0, 5, 7), set_pieces(10, 2, 7), set_pieces(35, 2, 6), Prize(25, 3, [60, 61], WHETSTONES),
        Prize(15, 5, [53], TOKENS), Prize(15, 10, [92], DUST)]),
    11: (1300, 0, set_prizes(6)),
    12: (1301, 0, set_prizes(7)),
    13: (1302, 0, set_prizes(8)),
}

# group: the tuning row, the emeralds of a single draw, the hours between free draws, the gacha points of a draw
TERMS = {SPIRITS: (1501, 150, 20, 10), BASIC: (1503, 50, 8, 5), PREMIUM: (1502, 200, 22, 20),
         EQUIPMENT: (1504, 80, 12, 5), 11: (1505, 60, 12, 5), 12: (1506, 120, 20, 10), 13: (1507, 240, 23, 20)}


def rates(group, every, prizes):
    lines = [fill(RATE, prize.label, prize.count, prize.percent) for prize in prizes if prize.percent]
    lines += [fill(GUARANTEE, prize.label, prize.count, every) for prize in prizes if not prize.percent]
    lines += [BUFFS] if group == SPIRITS else []
    return tuple("\\n".join(language) for language in zip(*lines))


def banner(group, number, reward_id=0):
    """Ten draws cost nine."""
    price = TERMS[group][1]
    return "gacha_shop", {
        "shop_group_ID": group, "shop_list_no": number, "item_id_1": reward_id,
        "refernce_item_buy_const_id_1": EMERALDS, "item_buy_value_1": price, "refernce_item_buy_button_value_id_1": 1,
        "refernce_item_buy_const_id_2": EMERALDS, "item_buy_value_2": 9 * price,
        "refernce_item_buy_button_value_id_2": 10}


def rows():
    featured = [(PREMIUM, 1, FEATURED_HERO)] + [(SPIRITS, n, spirit) for n, spirit in enumerate(FEATURED_SPIRITS, 1)]
    for reward_id, (group, number, character) in enumerate(featured, FIRST_REWARD):
        yield "reward", {"reward_id": reward_id, "refernce_reward_single_id_1": PIECES + character}
        yield banner(group, number, reward_id)

    for group, (text_id, every, prizes) in POOLS.items():
        assert sum(prize.percent for prize in prizes) == 100, f"the rates of group {group}"
        if group not in (SPIRITS, PREMIUM):
            yield banner(group, 1)
        tuning, _, free_hours, points = TERMS[group]
        guarantee_column = 10 if group == SPIRITS else 4
        yield parameter(tuning, [free_hours * HOUR, points] + [0] * (guarantee_column - 3) + [every])
        yield text("string_shop", text_id, rates(group, every, prizes))
        for number, prize in enumerate(prizes, 1):
            yield "gacha_prize", {"shop_group_ID": group, "prize_no": number, "percent": prize.percent,
                                  "amount": prize.count, "goods": " ".join(map(str, prize.goods))}
