"""The tuning rows of the skill-type bars and of the fast battle."""

from master.core.common import EMERALDS, parameter

FAST_BATTLE_PRICES = (20, 30, 40, 60, 80, 100)


def rows():
    # Value 1 is the charge that a skill adds to its type, 3 the full charge, 4 a powered-up attack's bonus.
    yield parameter(3, (1, 0, 3, 2000))
    # The price of each fast battle bought in a day; the last holds for all further ones.
    yield parameter(125, FAST_BATTLE_PRICES, [EMERALDS] * len(FAST_BATTLE_PRICES))
