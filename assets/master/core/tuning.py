"""Account levels, and the parameter rows that the whole game leans on."""

from master.core.common import EMERALDS, parameter

HIGHEST_LEVEL = 100
FIRST_BAG, BAG_STEP, BAG_EXPANSIONS = 100, 20, 10
FIRST_POWER_CONST = 700


def rows():
    for level in range(1, HIGHEST_LEVEL + 1):
        yield "character_level_up_exp", {"character_level_up_ID": level,
                                         "character_level_up_exp": round(10 * level ** 1.5) * 10}

    # The bag: a new account's capacity and the number of expansions; then each expansion's capacity, and its price.
    expansions = range(1, BAG_EXPANSIONS + 1)
    yield parameter(30, (FIRST_BAG, BAG_EXPANSIONS))
    yield parameter(31, [FIRST_BAG + BAG_STEP * n for n in expansions])
    yield parameter(32, [50 * n for n in expansions], [EMERALDS] * BAG_EXPANSIONS)

    # Values 1, 2 and 8 multiply the critical chance, 3 is the largest critical factor, 7 the largest evasion chance.
    yield parameter(40, (1, 1, 2, 0, 0, 0, 4000, 1))
    # The turn limit of a battle.
    yield parameter(41, (20,))
    # Power weights in percent, in the order of the power_coefficient constants.
    yield parameter(52, (200, 300, 20, 500, 100, 400, 100, 100, 500, 500),
                    range(FIRST_POWER_CONST, FIRST_POWER_CONST + 10))
    # Read by the server only. A day's boss fights, fast battles, league tickets, and refreshes of a devil shop slot.
    yield parameter(2000, (10, 3, 5, 1))
