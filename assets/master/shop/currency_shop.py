"""The gold, normal and crystal shops. The normal shop's answers carry no equipment or character pieces: sell none."""

from master.core import jewels
from master.core.common import DEVIL_COINS, EMERALDS, GOLD, parameter

NORMAL, CRYSTAL = 1, 3
CRYSTAL_DUST = 92
GOLD_PURCHASES = 50

# item, count, currency, price, sale percentage, purchases (0 is any number)
STOCK = [
    (50, 1, EMERALDS, 100, 20, 1), (50, 5, EMERALDS, 500, 10, 1), (53, 10, EMERALDS, 60, 0, 2),
    (60, 10, GOLD, 3000, 0, 0), (61, 5, GOLD, 8000, 25, 2), (62, 3, EMERALDS, 90, 0, 1),
    (70, 1, EMERALDS, 150, 0, 1), (71, 5, GOLD, 4000, 0, 3), (72, 3, EMERALDS, 40, 0, 2),
    (73, 2, EMERALDS, 80, 30, 1), (80, 10, GOLD, 2000, 0, 0), (81, 5, GOLD, 6000, 0, 2),
    (82, 2, EMERALDS, 70, 0, 1), (90, 5, DEVIL_COINS, 40, 0, 2), (91, 5, DEVIL_COINS, 60, 0, 1),
    (92, 50, GOLD, 5000, 20, 3), (92, 200, EMERALDS, 80, 0, 1), (83, 1, DEVIL_COINS, 200, 50, 1),
]
# The first chains of jewels are paid in dust, the others in emeralds.
DUST_CHAINS, DUST_PRICE, EMERALD_PRICE = 7, 10, 20


def rows():
    for ordinal in range(1, GOLD_PURCHASES + 1):
        yield "shop_gold", {"shop_gold_id": ordinal, "shop_gold_buy_type_value": 8 + 2 * ordinal}
    # Read by the server only. A gold purchase's base amount and what each account level adds; the normal shop's
    # number of offers, and the emeralds that a refresh costs.
    yield parameter(3100, (2000, 200, 9, 20))

    for number, (item_id, count, currency, price, sale, limit) in enumerate(STOCK, 1):
        yield "shop", {"shop_group_ID": NORMAL, "shop_list_no": number, "refernce_item_buy_const_id_1": currency,
                       "item_id": item_id, "item_give_value": count, "price": price, "sale": sale, "buy_limit": limit}

    for index in range(len(jewels.CHAINS)):
        price = ({"item_buy_id_1": CRYSTAL_DUST, "price": DUST_PRICE} if index < DUST_CHAINS
                 else {"refernce_item_buy_const_id_2": EMERALDS, "price": EMERALD_PRICE})
        yield "shop", {"shop_group_ID": CRYSTAL, "shop_list_no": index + 1,
                       "item_id": jewels.FIRST_ID + 10 * (jewels.FIRST_TYPE + index) + 1} | price
