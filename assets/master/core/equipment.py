"""Equipment for the ten slots. An id is 200000 + 100 * tier + slot; its set pieces have the id + 100000."""

from collections import namedtuple

from master.core.common import (DEVIL_COINS, EQUIPMENT, FAME, GOLD, ITEM_TABLE, LANGUAGES, OFFERING_POINTS, PIECE,
                                REWARD_TABLE, fill, item, text)

FIRST_ID, SET_PIECE_OFFSET = 200000, 100000
FIRST_OFFERING_REWARD = 900
GRADE_CONSTS = {grade: 500 + index for index, grade in enumerate(("d", "c", "b", "a", "s", "r", "sr", "ssr"))}
NORMAL, DEVIL, SET, BOUND, SET_PIECE = 100, 120, 130, 140, 200  # item packages
KIND_CONSTS = {NORMAL: 520, DEVIL: 521, SET: 522, BOUND: 523}

# icon word, name, stat lines at grade D
SLOTS = [
    ("top", ("갑옷", "鎧", "Armor", "铠甲"), {"base_defense": 8, "base_hp": 50}),
    ("pants", ("각반", "脚甲", "Greaves", "护腿"), {"base_defense": 6, "base_hp": 40}),
    ("shoes", ("장화", "ブーツ", "Boots", "长靴"), {"base_defense": 4, "attack_evasion": 5}),
    ("belt", ("허리띠", "ベルト", "Belt", "腰带"), {"base_hp": 50, "guard_defence": 1}),
    ("potion", ("물약", "霊薬", "Elixir", "灵药"), {"base_hp": 80}),
    ("earring", ("귀걸이", "耳飾り", "Earring", "耳环"), {"base_attack": 5, "critical_probablility_resistance": 1}),
    ("necklace", ("목걸이", "首飾り", "Necklace", "项链"), {"base_attack": 4, "base_hp": 30}),
    ("bangle", ("팔찌", "腕輪", "Bangle", "手镯"), {"base_attack": 5, "attack_hit": 5}),
    ("ring", ("반지", "指輪", "Ring", "戒指"), {"base_attack": 7, "guard_piercing": 1}),
    ("magicbook", ("마도서", "魔導書", "Grimoire", "魔导书"), {"base_attack": 10}),
]
RING = 8

Tier = namedtuple("Tier", "number icon grade package level power name")
TIERS = [
    Tier(1, "d", "d", NORMAL, 1, 1, ("여행자", "旅人", "Traveler's", "旅人")),
    Tier(2, "c", "c", NORMAL, 5, 1.7, ("파수꾼", "番人", "Warden's", "守卫")),
    Tier(3, "b", "b", NORMAL, 10, 2.8, ("기사", "騎士", "Knight's", "骑士")),
    Tier(4, "a", "a", NORMAL, 20, 4.8, ("영웅", "英雄", "Hero's", "英雄")),
    Tier(5, "s", "s", NORMAL, 30, 8, ("군주", "覇者", "Sovereign's", "霸者")),
    Tier(6, "r", "r", SET, 25, 7, ("질풍", "疾風", "Gale", "疾风")),
    Tier(7, "sr", "sr", SET, 35, 11, ("달그림자", "月影", "Moonshade", "月影")),
    Tier(8, "ssr", "ssr", SET, 45, 16, ("여명", "暁", "Daybreak", "破晓")),
    Tier(9, "devil", "s", DEVIL, 40, 10, ("심연", "深淵", "Abyssal", "深渊")),
]
# The four starters each have a signet that only they and their spirits can wear: ids 201001 to 201004.
SIGNET = Tier(10, "ssr", "ssr", BOUND, 45, 24, ("{0}의 인장", "{0}の印章", "{0}'s Signet", "{0}的印戒"))
SIGNET_OWNERS = (1001, 1002, 1003, 1004)

PIECES_NEEDED = {"r": 10, "sr": 20, "ssr": 30}
COINS_PER_PIECE = {"r": 2, "sr": 5, "ssr": 10}

NAME = ("{0}의 {1}", "{0}の{1}", "{0} {1}", "{0}{1}")
DESCRIPTIONS = {
    NORMAL: ("모험에서 얻을 수 있는 장비입니다.", "冒険で手に入る装備です。", "Equipment found on adventures.",
             "可在冒险中获得的装备。"),
    DEVIL: ("마계와 천계의 힘이 깃든 장비입니다.", "魔界と天界の力を宿した装備です。",
            "Equipment that holds both a devil and a heaven skill.", "蕴含魔界与天界之力的装备。"),
    SET: ("세트를 이루는 장비입니다.", "セットを成す装備のひとつです。", "One piece of a matching set.", "套装中的一件装备。"),
    BOUND: ("주인만이 착용할 수 있습니다.", "持ち主だけが装備できます。", "Only its owner can wear it.", "只有其主人才能佩戴。"),
}
PIECE_NAME = ("{0} 조각", "{0}の欠片", "{0} Shard", "{0}碎片")
# The bag reads the number of pieces needed from the digits of this text, so it must hold no others.
PIECE_DESCRIPTION = ("{0}개를 모으면 장비로 합성할 수 있습니다.", "{0}個集めると装備に合成できます。",
                     "Collect {0} to merge them into the equipment.", "集齐{0}个即可合成装备。")
SET_NAME = ("{0} 세트", "{0}セット", "{0} Set", "{0}套装")

# Skill rows that the equipment screens describe. Each has its own id in string_skill too.
ATTACK, DEFENCE, HP = (("공격력 +{0}%", "攻撃力 +{0}%", "Attack +{0}%", "攻击力 +{0}%"),
                       ("방어력 +{0}%", "防御力 +{0}%", "Defence +{0}%", "防御力 +{0}%"),
                       ("HP +{0}%", "HP +{0}%", "HP +{0}%", "生命 +{0}%"))
SET_BONUSES = [(3, DEFENCE), (6, HP), (10, ATTACK)]
FIRST_SET_SKILL, DEVIL_SKILL, HEAVEN_SKILL, SKILL_TITLE_OFFSET = 910000, 920001, 920002, 1000
SPECIAL_SKILLS = [
    (DEVIL_SKILL, ("마왕의 분노", "魔王の憤怒", "Fiend's Fury", "魔王之怒"), ATTACK),
    (HEAVEN_SKILL, ("천사의 가호", "天使の加護", "Angel's Ward", "天使庇佑"), HP),
]


def skill(skill_id, description, value, growth=0, title_id=None):
    yield text("string_skill", skill_id, description)
    yield "devide_skill", {
        "devide_skill_id": skill_id,
        "devide_skill_sid_skill_name_id": title_id or skill_id,
        "devide_skill_sid_skill_desc_id": skill_id,
        "refernce_devide_skill_sid_skill_desc_id_value_1": "1201\\0",
        "devide_skill_option_value_1": value,
        "devide_skill_level_up_point_option_value_1": growth,
    }


def equipment_id(tier, slot):
    return FIRST_ID + 100 * tier.number + slot


def trade_columns(tier, slot):
    """Prices in the bag and the devil shop. Sets and signets are taken apart, not sold."""
    if tier.package in (SET, BOUND):
        source = tier if tier.package == SET else next(each for each in TIERS if each.grade == tier.grade)
        return {"refernce_item_set_disassemble_type_column_ID": ITEM_TABLE,
                "item_set_disassemble_ID": equipment_id(source, slot) + SET_PIECE_OFFSET,
                "item_set_disassemble_value": PIECES_NEEDED[tier.grade] // 2}
    columns = {"refernce_item_sell_type": GOLD, "item_sell_value": round(tier.power ** 2 * 10) * 10}
    if tier.package == DEVIL:
        return columns | {"refernce_heaven_equip_item_buy_type_1": OFFERING_POINTS,
                          "item_heaven_equip_buy_value_1": 1500,
                          "refernce_heaven_equip_item_buy_type_2": FAME, "item_heaven_equip_buy_value_2": 100}
    return columns | {"refernce_item_cast_reward_id": REWARD_TABLE,
                      "item_cast_reward_value": FIRST_OFFERING_REWARD + tier.number,
                      "refernce_devildom_equip_item_buy_type": OFFERING_POINTS,
                      "item_devildom_equip_buy_value": offering_value(tier) * 4}


def offering_value(tier):
    return round(tier.power ** 2 * 4)


def equipment(item_id, tier, slot, name, **columns):
    icon, _, stats = SLOTS[slot]
    yield from item(item_id, EQUIPMENT, tier.package, tier.package + slot, f"equip_{icon}_{tier.icon}", tier.grade,
                    name, DESCRIPTIONS[tier.package], **trade_columns(tier, slot))
    yield "equipment", {
        "equipment_id": item_id,
        "equipment_group_id": 0 if tier.package == NORMAL else tier.number,
        "refernce_equipment_grade_const_ID": GRADE_CONSTS[tier.grade],
        "refernce_equipment_type_const_ID": KIND_CONSTS[tier.package],
        "equipment_level": tier.level,
    } | {f"character_{stat}": round(value * tier.power) for stat, value in stats.items()} | columns


def set_piece(item_id, tier, name):
    needed = PIECES_NEEDED[tier.grade]
    return item(item_id + SET_PIECE_OFFSET, PIECE, SET_PIECE, SET_PIECE, f"equip_piece_{tier.grade}", tier.grade,
                fill(PIECE_NAME, name), fill(PIECE_DESCRIPTION, needed), item_link_value=item_id,
                item_equipment_set_piece_value=needed, refernce_item_set_disassemble_type_const_ID=DEVIL_COINS,
                item_set_disassemble_value=COINS_PER_PIECE[tier.grade])


def set_bonuses(tier):
    name_id = FIRST_SET_SKILL + 100 * tier.number
    yield text("string_skill", name_id, fill(SET_NAME, tier.name))
    for pieces, description in SET_BONUSES:
        skill_id = name_id + pieces
        yield from skill(skill_id, description, 100 * tier.power)
        yield "equipment_set", {"equipment_set": tier.number, "equipment_set_skill_min_value": pieces,
                                "equipment_set_sid_item_name_ID": name_id, "equipment_set_skill_1": skill_id,
                                "equipment_set_skill_string_1": skill_id}


def tier_rows(tier):
    columns = {SET: {"equipment_set_skill": tier.number},
               DEVIL: {"devil_skill_id": DEVIL_SKILL, "heaven_skill_id": HEAVEN_SKILL}}.get(tier.package, {})
    for slot, (_, slot_name, _) in enumerate(SLOTS):
        name = fill(NAME, tier.name, slot_name)
        yield from equipment(equipment_id(tier, slot), tier, slot, name, **columns)
        if tier.package == SET:
            yield from set_piece(equipment_id(tier, slot), tier, name)
    if tier.package == SET:
        yield from set_bonuses(tier)
    if tier.package == NORMAL:
        yield "reward", {"reward_id": FIRST_OFFERING_REWARD + tier.number, "reward_item_value_1": offering_value(tier)}


def rows():
    for tier in TIERS:
        yield from tier_rows(tier)
    for skill_id, title, description in SPECIAL_SKILLS:
        yield text("string_skill", skill_id + SKILL_TITLE_OFFSET, title)
        yield from skill(skill_id, description, 500, growth=2000, title_id=skill_id + SKILL_TITLE_OFFSET)


def derived(db):
    for number, owner in enumerate(SIGNET_OWNERS, 1):
        *name, base_key = db.execute(f"SELECT {', '.join(LANGUAGES)}, character_base_key FROM character "
                                     "JOIN string_text ON string_text_id = character_name WHERE character_ID = ?",
                                     (owner,)).fetchone()
        yield from equipment(equipment_id(SIGNET, number), SIGNET, RING, fill(SIGNET.name, tuple(name)),
                             equipment_tribe_type=base_key)
