"""Daily quests, their point milestones, the campaign, and the help on them."""

from master.core.common import text

QUESTS, MILESTONES = 1, 2
POINTS, EMERALDS, GOLD = 207, 311, 313
TICKET, STONE, AWAKEN_STONE, TONIC, BOOK = 50, 60, 70, 71, 80
FIRST_TEXT = 26100
DAILY_HELP = 10

# The requests that count, how many, the points, the other rewards; then the title and the task.
DAILY = (
    ("/auth/login /auth/heartbeat", 1, 10, ((EMERALDS, 20),),
     ("출석", "今日も冒険", "Roll Call", "每日签到"),
     ("게임에 접속하기", "ゲームにログインする", "Log in to the game", "登录游戏")),
    ("/battle/reward", 10, 20, ((GOLD, 10000), (STONE, 5)),
     ("전장의 하루", "戦いの日々", "On Patrol", "征战"),
     ("전투 {0}회 하기", "バトルを{0}回行う", "Fight {0} battles", "进行{0}次战斗")),
    ("/battle/fastbattle", 1, 20, ((GOLD, 10000), (BOOK, 3)),
     ("강행군", "強行軍", "Forced March", "急行军"),
     ("빠른 전투 {0}회 하기", "高速戦闘を{0}回行う", "Use {0} fast battle", "进行{0}次快速战斗")),
    ("/battle/bossreward /battle/bossSweep", 2, 20, ((EMERALDS, 20), (STONE, 5)),
     ("강적 도전", "強敵に挑む", "Giant Hunter", "挑战强敌"),
     ("보스와 {0}회 싸우기", "ボスと{0}回戦う", "Take on {0} bosses", "挑战{0}次首领")),
    ("/fightleague/reward", 2, 20, ((EMERALDS, 20), (GOLD, 5000)),
     ("투기장의 함성", "闘技場の歓声", "Crowd Pleaser", "竞技之星"),
     ("아레나에서 {0}회 싸우기", "アリーナで{0}回戦う", "Fight {0} arena matches", "进行{0}次竞技场对战")),
    ("/gacha/characterprocess /gacha/spiritprocess /gacha/weaponprocess /gacha/setequipprocess", 1, 20, ((TONIC, 2),),
     ("새로운 만남", "新たな出会い", "New Faces", "新的邂逅"),
     ("소환 {0}회 하기", "召喚を{0}回行う", "Make {0} summon", "进行{0}次召唤")),
    ("/equip/upgrade", 3, 20, ((GOLD, 10000),),
     ("대장간", "鍛冶場", "At the Forge", "锻造"),
     ("장비 {0}회 강화하기", "装備を{0}回強化する", "Enhance gear {0} times", "强化装备{0}次")),
    ("/character/training", 3, 20, ((BOOK, 3),),
     ("훈련", "日々の鍛錬", "Drill", "训练"),
     ("훈련 {0}회 하기", "訓練を{0}回行う", "Train {0} times", "进行{0}次训练")),
    ("/shop/normalShopPurchase /shop/goldShopPurcharse /shop/crystalPurchase", 1, 20, ((AWAKEN_STONE, 2),),
     ("단골손님", "お得意様", "Regular", "老主顾"),
     ("상점에서 {0}회 구매하기", "ショップで{0}回購入する", "Make {0} shop purchase", "在商店购买{0}次")),
    ("/chat", 1, 10, ((GOLD, 5000),),
     ("인사", "ごあいさつ", "Say Hello", "打招呼"),
     ("채팅에 글 남기기", "チャットで発言する", "Write in the chat", "在聊天中发言")),
)

# By key, from 1. The third opens the campaign and gives nothing itself.
THRESHOLDS = ((30, ((GOLD, 30000),)), (65, ((TICKET, 1),)), (100, ()), (150, ((EMERALDS, 150),)))
CAMPAIGN = ((BOOK, 20), (STONE, 50), (TICKET, 3), (GOLD, 200000), (TONIC, 10), (AWAKEN_STONE, 20), (EMERALDS, 1000))

# The request names no language.
HELP = """Play to complete the daily quests, then claim each for its rewards and quest points. \
Points open the chests along the bar. The calendar holds the campaign: one more gift for each day on which you \
reach 100 points.
Quests and points start anew at 00:00 UTC.

デイリークエストを達成すると、報酬とクエストポイントを受け取れます。ポイントを貯めて宝箱を開けましょう。\
100ポイントに達した日は、カレンダーからキャンペーン報酬も受け取れます。
クエストとポイントは毎日0時(UTC)にリセットされます。"""


def reward_columns(rewards):
    columns = {}
    for n, (good, count) in enumerate(rewards, 1):
        is_currency = good in (POINTS, EMERALDS, GOLD)
        columns[f"refernce_mission_reward_const_id_{n}" if is_currency else f"mission_reward_id_{n}"] = good
        columns[f"mission_reward_value_{n}"] = count
    return columns


def rows():
    for index, (events, target, points, rewards, title, task) in enumerate(DAILY, 1):
        title_id = FIRST_TEXT + 2 * index
        yield text("string_ui", title_id, title)
        yield text("string_ui", title_id + 1, task)
        yield "main_mission", {"mission_group_ID": QUESTS, "mission_group_index": index, "counted_events": events,
                               "mission_reach_value": target, "mission_title_text": title_id,
                               "mission_sub_text": title_id + 1} | reward_columns(((POINTS, points), *rewards))
    for key, (points, rewards) in enumerate(THRESHOLDS, 1):
        yield "main_mission", {"mission_group_ID": MILESTONES, "mission_index_key": key,
                               "mission_reach_value": points} | reward_columns(rewards)
    for day, (good, count) in enumerate(CAMPAIGN, 1):
        yield "campaign_reward", {"day": day, "good": good, "count": count}
    yield "help_topic", {"topic": DAILY_HELP, "message": HELP}
