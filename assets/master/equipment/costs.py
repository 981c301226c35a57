"""What enhancement, alchemy, sockets and the two fusions cost and give."""

from master.core.common import EMERALDS, GOLD, parameter
from master.core.tuning import HIGHEST_LEVEL

GROWTH_GROUP = 1
UP_POINTS = {"d": 1, "c": 1, "b": 2, "a": 2, "s": 3, "r": 3, "sr": 4, "ssr": 5}
# Each whetstone and the level from which it is needed.
WHETSTONES = ((60, 2), (61, 16), (62, 36))
DEVIL_SKILL, HEAVEN_SKILL = 1, 2


def level_cost(level):
    row = {"equipment_strengthen_equipment_material_Lv": level, "equipment_material_money_ID": 10 * level * (level + 8)}
    for slot, (item_id, first_level) in enumerate(WHETSTONES, 1):
        if level >= first_level:
            row[f"equipment_material_ID_{slot}"] = item_id
            row[f"equipment_material_ID_value_{slot}"] = 1 + (level - first_level) // 20
    return "equipment_strengthen_material", row


def rows():
    for level in range(2, HIGHEST_LEVEL + 1):
        yield level_cost(level)
        yield "equipment_strengthen_point", (
            {"refernce_equipment_strengthen_type_group_ID": GROWTH_GROUP, "equipment_strengthen_level": level}
            | {f"equipment_strengthen_grade_{grade}_up_point": points for grade, points in UP_POINTS.items()})
        for skill in (DEVIL_SKILL, HEAVEN_SKILL):
            yield "equipment_fusion", {"equipment_fusiont_group_id": skill, "equipment_fusiont_level": level,
                                       "equipment_fusiont_skill_level_up_type_value": 50 * level}

    # Opening sockets 1 to 4.
    yield parameter(56, (1000, 10000, 50, 150), (GOLD, GOLD, EMERALDS, EMERALDS))
    # Alchemy: gold; emeralds; unused; what one lock and two locks add.
    yield parameter(57, (2000, 20, 0, 10, 30))
    # Fusing two jewels, by the level of the jewel that is made.
    yield parameter(58, (0, 500, 2000, 20, 60), (GOLD, GOLD, GOLD, EMERALDS, EMERALDS))
    # Read by the server only. The best alchemy roll of each attribute, for each step of grade.
    yield parameter(2130, (12, 5, 100, 2))
    # Read by the server only. The experience that a stone gives its skill, and that a spare piece gives both.
    yield parameter(2131, (60, 200))
