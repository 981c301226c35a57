"""Where things stand on the battle screen, in world units of 100 design pixels from its centre."""

from master.core.common import parameter

CUT_IN_DELAY = 60  # hundredths of a second
FIGURE_SCALE = 0.8
BACKDROP = (0, 0.4)
PLAYER_ATTACK, ENEMY_ATTACK = (-1.9, -0.4), (-1.9, 0)

# The enemy's slots as x, y and scale: three in front, three behind. The player's side is their mirror image.
SLOTS = [(1.35, -0.25, 1.02), (0.95, 1.75, 0.94), (1.0, -2.3, 1.06),
         (2.45, 1.95, 0.92), (2.85, 0, 1), (2.6, -2.1, 1.05)]

# One to six targets in front of a caster on the left: what their scale gains, and where they stand.
TARGETS = [
    (0.8, [(1.85, -1.7)]),
    (0.45, [(1.35, -2.2), (2.3, 0.1)]),
    (0.22, [(1.2, -0.9), (2.55, 0.5), (2.55, -2.2)]),
    (0.15, [(1.0, -2.2), (0.95, 0.2), (2.65, -1.9), (2.6, 0.5)]),
    (0, [(1.1, -1.6), (1.0, 0.3), (2.65, -2.3), (2.6, 1.1), (2.75, -0.6)]),
    (-0.05, [(1.1, -0.7), (0.95, 1.0), (1.0, -2.4), (2.55, 1.1), (2.75, -0.55), (2.65, -2.3)]),
]
PLAYER_TARGETS, ENEMY_TARGETS = 8, 14


def flat(points):
    return [number for point in points for number in point]


def rows():
    yield parameter(4, (CUT_IN_DELAY, FIGURE_SCALE, 0, *BACKDROP, *PLAYER_ATTACK, *ENEMY_ATTACK))
    yield parameter(5, [scale for _, _, scale in SLOTS])
    yield parameter(6, flat((-x, y) for x, y, _ in SLOTS))
    yield parameter(7, flat((x, y) for x, y, _ in SLOTS))
    for first_row in (PLAYER_TARGETS, ENEMY_TARGETS):
        for index, (gain, points) in enumerate(TARGETS):
            yield parameter(first_row + index, [gain] + flat(points))
