"""Top-up products, bonuses, packages and the VIP ladder.

A claim's answer carries no board pieces, and a row has four cells: a reward is at most four currencies or consumables.
"""

from master.core.common import fill, parameter, text

(PRODUCTS, SINGLE_BONUSES, SUM_BONUSES, MONTHLY, WEEKLY, SPECIAL, LIMITED, GROWTH_PASS, GROWTH_STEPS, VIP_SHOP,
 VIP_REWARDS) = range(1, 12)
PAID = 310

# Bought emeralds and free ones on top. The largest packs are the event's.
PACKS = [(60, 5), (300, 30), (600, 90), (1800, 360), (3000, 900), (6000, 2400)]
FIRST_EVENT_PACK = 5

# The emeralds to buy, and the reward.
SINGLE = [(300, "301x20000 60x10"), (600, "302x100 50x2 81x5"), (1800, "301x100000 302x300 50x5 62x5")]
SUM = [(600, "301x30000 92x100"), (3000, "302x300 410x200 70x3"), (10000, "301x300000 302x1000 50x10 83x3")]

MONTHLY_BOUGHT, MONTHLY_EMERALDS, MONTHLY_GOLD, MONTHLY_DAYS = 300, 100, 10000, 30
# Bought emeralds, and each day's reward.
WEEKS = [(120, "301x20000 60x5 61x2"), (180, "302x30 81x3 71x3"), (300, "302x50 410x30 50x1 92x30")]
# Purchases a week, and the goods.
SPECIALS = [(1, "301x50000 310x180 50x3"), (2, "310x600 50x10 82x5"), (3, "301x500000 310x1200 70x10 62x20")]
# The price in emeralds, purchases a week, and the reward.
LIMITS = [(200, 1, "301x50000 50x2 81x5"), (500, 2, "410x100 70x3 62x5 92x150"), (1500, 3, "301x200000 50x10 83x2")]

PASS_LEVEL, PASS_PRICE, VIP_SHOP_PRICE = 2, 1000, 200
VIP_SHOP_NOTE = ("레벨마다 한 번, 에메랄드 {0}개로 구매합니다.", "各レベル1回限り、エメラルド{0}個で購入できます。",
                 "One bundle for each level, {0} emeralds each.", "每级限购一次，每份{0}绿宝石。")

THRESHOLDS = (0, 60, 300, 900, 1800, 3000, 6000, 10000, 15000, 25000, 40000, 60000, 100000)
LEVELS = range(len(THRESHOLDS))
# Text id, the first level whose page shows it, and its value by level. The server reads benefits 1 to 3.
BENEFITS = [
    (27740, 1, [f"{threshold:,}" for threshold in THRESHOLDS]),
    (27741, 1, [5 * level for level in LEVELS]),
    (27742, 0, [1 + level // 3 for level in LEVELS]),
    (27743, 1, LEVELS),
    (27744, PASS_LEVEL, LEVELS),
]


def offer(group, number, **columns):
    return "charge_shop", {"shop_group_ID": group, "shop_list_no": number} | columns


def by_level(values):
    return {f"VIP{level}": str(value) for level, value in enumerate(values)}


def top_up():
    for number, (bought, free) in enumerate(PACKS, 1):
        yield offer(PRODUCTS, number, product_id=f"emeralds_{number}", goods=f"{PAID}x{bought} 311x{free}",
                    item_buy_type_value_1=int(number >= FIRST_EVENT_PACK))
    for group, bonuses in (SINGLE_BONUSES, SINGLE), (SUM_BONUSES, SUM):
        for number, (emeralds, reward) in enumerate(bonuses, 1):
            yield offer(group, number, item_buy_value=emeralds, reward=reward)


def packages():
    yield offer(MONTHLY, 1, product_id="monthly_1", goods=f"{PAID}x{MONTHLY_BOUGHT}", days=MONTHLY_DAYS,
                reward=f"302x{MONTHLY_EMERALDS} 301x{MONTHLY_GOLD}")
    total = MONTHLY_BOUGHT + MONTHLY_EMERALDS * MONTHLY_DAYS
    yield parameter(3001, (10000 * total // MONTHLY_BOUGHT, MONTHLY_BOUGHT, MONTHLY_DAYS, total))
    for number, (bought, reward) in enumerate(WEEKS, 1):
        yield offer(WEEKLY, number, product_id=f"weekly_{number}", goods=f"{PAID}x{bought}", days=7, reward=reward)
    for number, (limit, goods) in enumerate(SPECIALS, 1):
        yield offer(SPECIAL, number, product_id=f"special_{number}", goods=goods, buy_limit=limit)
    for number, (price, limit, reward) in enumerate(LIMITS, 1):
        yield offer(LIMITED, number, item_buy_value=price, buy_limit=limit, reward=reward)


def vip():
    for number, (text_id, first_level, values) in enumerate(BENEFITS, 1):
        yield "vip_system", {"type_no": 1, "list_no": number, "string_id": text_id} | by_level(values)
        yield "vip_system", ({"type_no": 2, "list_no": number}
                             | by_level(number if level >= first_level else "none" for level in LEVELS))
    yield offer(GROWTH_PASS, 1, item_buy_value=PASS_PRICE, item_buy_type_value_1=PASS_LEVEL)
    yield text("string_ui", 27715, fill(VIP_SHOP_NOTE, VIP_SHOP_PRICE))
    for level in LEVELS[1:]:
        tier = (level - 1) // 4
        needs = {"item_buy_type_value_1": level}
        yield offer(GROWTH_STEPS, level, reward=f"302x{200 + 100 * level}", **needs)
        yield offer(VIP_SHOP, level, item_buy_value=VIP_SHOP_PRICE,
                    reward=f"301x{30000 * level} 50x{1 + level} {60 + tier}x10 92x{50 * level}", **needs)
        yield offer(VIP_REWARDS, level, reward=f"302x{50 * level} 410x{20 * level} {81 + tier}x3", **needs)


def rows():
    yield from top_up()
    yield from packages()
    yield from vip()
