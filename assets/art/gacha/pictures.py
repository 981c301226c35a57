"""The centrepieces of the gacha's pages, and the grove in which the richness tree stands."""

import random

from art.theme import backdrops, motifs
from art.theme.paint import (BLUE, EMERALD, GOLD, GREEN, PURPLE, RED, WOOD, Picture, around, circle, ellipse, icon,
                             shaded)


def tree(p):
    p.solid(ellipse(50, 91, 34, 6), shaded(GREEN, 0.3), 0.7, 0.5)
    p.solid("M45 46H55Q53 66 56 80Q60 89 69 92Q58 94 53 90Q50 95 46 90Q40 94 31 92Q41 88 44 78Q47 64 45 46Z",
            WOOD, 0.8, 0.7)
    p.rod("M49 68Q38 62 30 50M52 63Q63 58 70 48", WOOD, 3, 0.8)
    crown = ((22, 43, 14, 0.35), (78, 43, 14, 0.35), (50, 42, 16, 0.4), (31, 27, 16, 0.15), (69, 27, 16, 0.15),
             (50, 19, 16, 0), (38, 40, 11, 0.05), (62, 40, 11, 0.05))
    for x, y, radius, shade in crown:
        p.solid(circle(x, y, radius), shaded(GREEN, shade), 0.8, 1.0)
    for x, y in ((19, 45), (28, 25), (50, 13), (72, 24), (81, 44), (39, 41), (61, 42), (50, 29), (34, 88), (66, 89)):
        p.glow(x, y, 8, EMERALD.light, 0.7)
        p.gem(around(x, y, 3.8, 6), EMERALD, outline=0.7)
        p.sparkle(x + 3, y - 3, 1.8)


def hoard(p, wood, things):
    for x, y, scale, turn, draw, *arguments in things:
        with p.placed(x, y, scale, turn):
            draw(p, *arguments)
    with p.placed(50, 68, 0.62):
        motifs.chest(p, wood, GOLD)
    for x, y in ((12, 22), (88, 16), (90, 72), (9, 70)):
        p.sparkle(x, y, 3.5)


def grove(p, draws):
    p.fill(backdrops.SCREEN, p.linear("#081c2c", (0.45, "#14505a"), (0.65, "#3c9a80"), "#0c2c2c"))
    p.glow(360, 600, 420, EMERALD.light, 0.3)
    for base, rise, colour in ((800, 150, "#1c6660"), (900, 90, "#15504c"), (1040, 50, "#0d3634")):
        p.fill(backdrops.ridge(draws, base, rise, 90), colour)
    backdrops.motes(p, draws, 120, GOLD.light)


def build(out):
    out.picture("gacha_tree", icon(tree, size=640))
    out.picture("gacha_armoury", icon(hoard, WOOD, (
        (28, 36, 0.6, -24, motifs.sword), (74, 38, 0.44, 16, motifs.shield, BLUE), (51, 30, 0.56, 0, motifs.sword)),
        size=512))
    out.picture("gacha_regalia", icon(hoard, PURPLE, (
        (22, 42, 0.4, -20, motifs.book, RED), (79, 42, 0.4, 18, motifs.shield, RED), (50, 26, 0.44, 0, motifs.crown)),
        size=512))
    p = Picture(backdrops.WIDTH, backdrops.HEIGHT)
    grove(p, random.Random("grove"))
    out.picture("backdrop_grove", p.svg())
