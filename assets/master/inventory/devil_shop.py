"""The devil shop's slots, and the price of each paid refresh of a day: first gold, then emeralds."""

GOLD, EMERALDS, OPEN_CASH = 301, 302, 810
REFRESH_PRICES = [(GOLD, 2000 * n) for n in range(1, 4)] + [(EMERALDS, 10 * n) for n in range(1, 13)]


def rows():
    for slot, price in enumerate((0, 300, 800), 1):
        yield "equipment_devil_shop", {"equipment_devil_shop_ID": slot, "devil_shop_slot_open_value": price,
                                       "refernce_devil_shop_slot_open_type_const_ID": OPEN_CASH}
    prices = {"parameter_id": 62}
    for n, (currency, price) in enumerate(REFRESH_PRICES, 1):
        prices |= {f"refernce_parameter_const_id_{n}": currency, f"parameter_value_{n}": price}
    yield "parameter", prices
