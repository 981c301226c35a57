"""What it costs to open slot n of a spirit board."""

from master.core.common import EMERALDS, GOLD, parameter


def rows():
    yield parameter(54, (1000, 3000, 10000, 50, 100, 150, 200, 300), [GOLD] * 3 + [EMERALDS] * 5)
