"""Training and awakening steps, and the caps and prices of promotion."""

from master.cast.roster import RANKS
from master.core.common import EMERALDS, GOLD, ITEM_TABLE, parameter
from master.core.consumables import FIRST_TONIC
from master.core.tuning import HIGHEST_LEVEL

AWAKENING = 11
# Ten-thousandths of attack, defence, HP, critical attack, hit, guard defence, life steal and recovery.
STAR_GAIN = (100, 100, 100, 0, 0, 0, 0, 0)
AWAKENING_GAIN = (500, 500, 500, 300, 200, 200, 100, 100)

STATS = ("strength", "hardness", "vitality", "agility")
# A cap lies this far above the grade's best unpromoted value.
HEADROOM = 1.2
PROMOTION_PRICES = ((GOLD, 1000), (GOLD, 5000), (EMERALDS, 10), (EMERALDS, 30))


def bonus(row_id, grade, totals):
    return "char_awaken_ability_add_point", (
        {"char_awaken_ability_add_point_ID": row_id, "char_awaken_ability_add_point_group_ID": grade}
        | {f"awaken_ability_add_point_value_{n}": total for n, total in enumerate(totals, 1)})


def steps(grade, levels):
    """The client counts a grade's bonus rows, and needs the one of the untrained state among them."""
    row_id, totals = grade * 100, [0] * len(STAR_GAIN)
    yield bonus(row_id, grade, totals)
    for level in range(levels):
        for part in range(1, AWAKENING + 1):
            awakens = part == AWAKENING
            row_id += 1
            totals = [total + gain for total, gain in zip(totals, AWAKENING_GAIN if awakens else STAR_GAIN)]
            yield bonus(row_id, grade, totals)
            yield "char_ability_add_point_mat", {
                "refernce_char_ability_add_point_mat_grade_const_ID": grade,
                "char_ability_add_point_mat_awaken_level": level,
                "char_ability_add_point_mat_awaken_part": part,
                "refernce_char_ability_add_point_mat_add_skill_ID": row_id,
                "char_ability_add_point_mat_exp": 0 if awakens else 10 * (part + 1) * (level + 1) ** 2,
                "refernce_char_ability_add_point_mat_gold_const_ID": GOLD,
                "char_ability_add_point_mat_gold": 10000 * (level + 1) ** 2 if awakens else 0,
                "char_ability_add_point_mat_material_ID_value_1": 5 * (level + 1) if awakens else 0,
            }


def promotion_prices():
    """For each type its price, and then the tonic that pays in its place."""
    values, consts, tables = [], [], {}
    for tier, (currency, price) in enumerate(PROMOTION_PRICES):
        values += [price, FIRST_TONIC + tier]
        consts += [currency, 0]
        tables[f"refernce_parameter_column_id_{len(values)}"] = ITEM_TABLE
    table, row = parameter(65, values, consts)
    return table, row | tables


def rows():
    for levels, (grade, _) in enumerate(RANKS.values(), 1):
        yield from steps(grade, levels)
    yield promotion_prices()


def derived(db):
    caps = {level: {"character_promote_lv": level} for level in range(1, HIGHEST_LEVEL + 1)}
    for rank, (grade, _) in RANKS.items():
        for stat in STATS:
            allies = db.execute(f"SELECT character_base_{stat}, character_base_{stat}_add_point FROM character "
                                "WHERE character_rarity = ? AND character_ID < 30000", (grade,)).fetchall()
            for level, row in caps.items():
                best = max((base * (1 + gain / 10000) ** (level - 1) for base, gain in allies), default=0)
                row[f"{rank}_grade_{stat}_max_value"] = round(best * HEADROOM) + 1
    for row in caps.values():
        yield "character_promote", row
