"""The exchange (group 5) and the two lists of the trade shop (7 and 8)."""

from master.core.common import EMERALDS, ITEM_TABLE

POINTS, TOKENS, DUST = 306, 53, 92
FIRST_CURRENCY = 200

# item, amount, what pays, price, purchases a period (0: any number)
OFFERS = {
    5: [(50, 1, POINTS, 100, 5), (101009, 1, POINTS, 20, 30), (101011, 1, POINTS, 40, 25), (101014, 1, POINTS, 80, 10),
        (101005, 1, POINTS, 5, 10), (120006, 1, POINTS, 20, 30), (120012, 1, POINTS, 20, 30),
        (120014, 1, TOKENS, 2, 30), (120015, 1, POINTS, 40, 25), (120016, 1, POINTS, 40, 25),
        (120019, 1, EMERALDS, 60, 10), (70, 1, POINTS, 250, 2)],
    7: [(50, 1, TOKENS, 10, 3), (130002, 5, TOKENS, 8, 4), (101010, 5, TOKENS, 20, 4), (200500, 1, POINTS, 300, 1),
        (130003, 5, TOKENS, 16, 4), (130004, 2, TOKENS, 16, 5), (130005, 1, TOKENS, 20, 5), (300700, 5, TOKENS, 15, 4),
        (70, 1, TOKENS, 25, 2), *((201001 + n, 1, EMERALDS, 1500, 1) for n in range(4))],
    8: [(60, 5, DUST, 10, 0), (61, 3, DUST, 20, 0), (62, 1, DUST, 30, 0), (81, 2, DUST, 15, 0), (90, 1, DUST, 25, 0),
        (91, 1, DUST, 25, 0), (53, 1, POINTS, 30, 0)],
}


def rows():
    for group, offers in OFFERS.items():
        for number, (item, amount, payment, price, limit) in enumerate(offers, 1):
            row = {"shop_group_ID": group, "shop_list_no": number, "offer_item_id": item, "item_sell_value_1": amount,
                   "item_buy_value_1": price, "purchase_limit": limit}
            if payment >= FIRST_CURRENCY:
                row["refernce_item_buy_const_id_1"] = payment
            else:
                row |= {"refernce_item_buy_column_id_1": ITEM_TABLE, "item_buy_id_1": payment}
            yield "gacha_shop", row
