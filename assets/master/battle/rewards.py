"""What each stage pays. Only the server reads it."""

from master.core.common import EMERALDS

EQUIPMENT, SLOTS, HIGHEST_TIER = 200000, 10, 5
JEWEL_TYPES = "SELECT item_id FROM item WHERE item_id BETWEEN 400000 AND 499999 AND item_id % 10 = ? ORDER BY item_id"
DRAW_TICKET, ENHANCE_STONE, AWAKEN_STONE, PROMOTION_POTION, BOOK = 50, 60, 70, 71, 80
STAGES_PER_REGION = 6


def equipment(tier):
    """The region's tier, and now and then the next one."""
    weights = {tier: 6, min(tier + 1, HIGHEST_TIER): 1} if tier < HIGHEST_TIER else {tier - 1: 2, tier: 1}
    return " ".join(f"{EQUIPMENT + 100 * each + slot}x{weight}"
                    for each, weight in weights.items() for slot in range(SLOTS))


def derived(db):
    for (stage,) in db.execute("SELECT stage_id FROM stage ORDER BY stage_id").fetchall():
        region, step = divmod(stage - 1, STAGES_PER_REGION)
        jewels = [row[0] for row in db.execute(JEWEL_TYPES, (1 + region // 2,))]
        first_clear = [f"{EMERALDS}x30", f"{jewels[stage % len(jewels)]}", f"{PROMOTION_POTION + min(region, 3)}"]
        if step == STAGES_PER_REGION - 1:
            first_clear += [f"{DRAW_TICKET}x3", f"{AWAKEN_STONE}x5"]
        yield "stage_reward", {
            "stage_id": stage,
            "gold": 80 + 40 * stage,
            "experience": 20 + 15 * stage,
            "drop_percent": 35,
            "equipment": equipment(region + 1),
            "boss_goods": f"{ENHANCE_STONE + region // 2}x3 {BOOK + min(region, 3)}x2",
            "first_clear": " ".join(first_clear),
        }
