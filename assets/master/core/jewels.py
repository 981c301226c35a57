"""Thirteen chains of five jewels. An id is 400000 + 10 * item type + level; two of a level fuse into the next."""

from master.core.common import JEWEL, SKILL_TABLE, fill, item, text

FIRST_ID, SKILL_OFFSET, PACKAGE, FIRST_TYPE = 400000, 500000, 50, 50
TEXT_TABLE = 1902
GRADES = "dcbas"
LEVEL_FACTORS = (1, 2, 3, 5, 8)

# In the order of the item types 50 to 62: icon word, value at level 1, name, stat
CHAINS = [
    ("strength", 10, ("루비", "ルビー", "Ruby", "红宝石"), ("힘", "筋力", "Strength", "力量")),
    ("hardness", 4, ("오닉스", "オニキス", "Onyx", "缟玛瑙"), ("강도", "硬度", "Hardness", "硬度")),
    ("vitality", 90, ("비취", "ヒスイ", "Jade", "翡翠"), ("활력", "活力", "Vitality", "活力")),
    ("agility", 1, ("토파즈", "トパーズ", "Topaz", "黄玉"), ("민첩", "敏捷", "Agility", "敏捷")),
    ("attack", 12, ("가넷", "ガーネット", "Garnet", "石榴石"), ("공격력", "攻撃力", "Attack", "攻击力")),
    ("defense", 5, ("사파이어", "サファイア", "Sapphire", "蓝宝石"), ("방어력", "防御力", "Defence", "防御力")),
    ("hp", 100, ("페리도트", "ペリドット", "Peridot", "橄榄石"), ("HP", "HP", "HP", "生命")),
    ("critical", 1, ("호박", "コハク", "Amber", "琥珀"), ("치명타 확률", "会心率", "Critical chance", "暴击率")),
    ("resistance", 2, ("자수정", "アメジスト", "Amethyst", "紫水晶"),
     ("치명타 저항", "会心耐性", "Critical resistance", "暴击抵抗")),
    ("hit", 8, ("시트린", "シトリン", "Citrine", "黄水晶"), ("명중", "命中", "Accuracy", "命中")),
    ("evasion", 8, ("월장석", "ムーンストーン", "Moonstone", "月光石"), ("회피", "回避", "Evasion", "闪避")),
    ("piercing", 1, ("스피넬", "スピネル", "Spinel", "尖晶石"), ("가드 관통", "ガード貫通", "Guard piercing", "格挡穿透")),
    ("guard", 2, ("청금석", "ラピスラズリ", "Lapis", "青金石"), ("가드 방어", "ガード防御", "Guard defence", "格挡防御")),
]

NAME = ("{0} Lv.{1}",) * 4
STAT_LINE = ("{0} +{{0}}",) * 4
DESCRIPTION = ("장비에 장착하면 {0} +{1}", "装備にはめると{0} +{1}", "{0} +{1} when set in a socket.", "镶嵌后{0} +{1}")


def rows():
    for index, (icon, base, name, stat) in enumerate(CHAINS):
        stat_line = 216 + 16 * index  # the client computes this id
        yield text("string_text", stat_line, fill(STAT_LINE, stat))
        item_type = FIRST_TYPE + index
        for level, (grade, factor) in enumerate(zip(GRADES, LEVEL_FACTORS), 1):
            item_id = FIRST_ID + 10 * item_type + level
            yield "devide_skill", {"devide_skill_id": item_id + SKILL_OFFSET,
                                   "refernce_devide_skill_sid_skill_desc_id": TEXT_TABLE,
                                   "devide_skill_sid_skill_desc_id": stat_line,
                                   "devide_skill_option_value_1": base * factor}
            yield from item(item_id, JEWEL, PACKAGE, item_type, f"jewel_{icon}_{level}", grade,
                            fill(NAME, name, level), fill(DESCRIPTION, stat, base * factor),
                            item_type_sub_value_1=level,
                            item_type_sub_value_2=item_id + 1 if level < len(GRADES) else 0,
                            refernce_item_link_column_id=SKILL_TABLE, item_link_value=item_id + SKILL_OFFSET)
