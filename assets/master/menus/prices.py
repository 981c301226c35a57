"""What the profile costs to change."""

from master.core.common import EMERALDS, parameter


def rows():
    # A profile icon: values 2, 4, 6 and 8 are for the ranks r, sr, ssr and ur.
    yield parameter(1600, (50, 50, 100, 100, 200, 200, 400, 400), [EMERALDS] * 8)
    # A new nickname.
    yield parameter(1602, (100,), (EMERALDS,))
