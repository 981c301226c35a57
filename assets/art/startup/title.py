"""The title screen: the logo, the hill that the heroes stand on, and their motion."""

import random

from art.theme import motifs
from art.theme.paint import (GOLD, INDIGO, INK, IVORY, PURPLE, TEAL, WHITE, Picture, box, circle, ellipse, polygon,
                             shaded, star)

# Each letter stands on a box 100 high: (width, outline).
LETTERS = [
    (92, "M2 -16L14 -10H92L90 4L34 92H66L86 78L80 114H-4L-2 100L54 10H24L4 26Z"),
    (86, "M43 0L86 50L43 100L0 50ZM43 27L23 50L43 73L63 50Z"),
    (82, "M0 0H48L72 16V40L52 55L72 88L86 100H54L32 60H27V88L35 100H0L7 88V12ZM27 16V45H42L52 36V24L42 16Z"),
    (82, "M-6 0H32L26 12L43 64L59 12L53 0H88L78 12L48 102H36L4 12Z"),
    (70, "M0 0H68V26L56 16H27V41H46L54 34V64L46 57H27V84H56L70 73V100H0L7 88V12Z"),
    (92, "M0 -8H36L28 6V42L60 4L56 -8H92L48 46L82 98L100 114H64L28 60V94L36 108H0L7 94V6Z"),
]
LETTER_GAP = 7


def wordmark(p):
    placed, x = [], 0
    for width, outline in LETTERS:
        placed.append((x, outline))
        x += width + LETTER_GAP
    layers = [lambda shape: p.line(shape, GOLD.dark, 25), lambda shape: p.line(shape, "#1d1450", 20),
              lambda shape: p.solid(shape, GOLD, outline=1.5, bevel=2.4, slant=0.15)]
    with p.group(transform=f"translate({340 - x * 0.54} 158) scale(1.09)"):
        for layer in layers:
            for x, outline in placed:
                with p.group(transform=f"translate({x} 0)"):
                    layer(outline)
        p.gem([(142, 33), (157, 50), (142, 67), (127, 50)], TEAL, outline=1)


def feather(p, x, y, turn, length):
    with p.group(transform=f"translate({x} {y}) rotate({turn})"):
        p.solid(f"M0 -9Q{length * 0.6} -24 {length} -10Q{length * 0.7} 20 0 11Z", IVORY, 2)


def logo():
    p = Picture(680, 420)
    with p.shadowed(6, 8, 0.7):
        for _ in p.both_sides():
            for turn, length in ((-4, 190), (-15, 222), (-26, 236), (-37, 190)):
                feather(p, 380, 150, turn, length)
        p.solid(star(340, 176, 150, 112, 8), GOLD, 2.5, 2)
        p.solid(circle(340, 176, 108), INDIGO, 2.5, 3)
        p.line(circle(340, 176, 94), GOLD.mid, 2, 0.7)
        with p.placed(340, 206, 4.0, 180):
            motifs.sword(p)
        wordmark(p)
    for x, y, radius in ((62, 146, 22), (612, 272, 18), (452, 150, 12), (360, 44, 14)):
        p.sparkle(x, y, radius)
    return p.svg()


def hill():
    p, draws = Picture(960, 560), random.Random("hill")
    top = "M0 130Q240 30 480 30T960 130V560H0Z"
    with p.blurred(10):
        p.line(top, "#ffb9c8", 14, 0.5)
    p.fill(top, p.linear("#5a4aa8", (0.25, "#33297a"), (0.6, "#181345"), "#0b0822"))
    p.fill(ellipse(480, 150, 400, 80), p.radial(TEAL.light + "55", TEAL.mid + "00"))
    for _ in range(70):
        x, y = draws.uniform(0, 960), draws.uniform(110, 400)
        blades = "".join(polygon([(x + dx - 3, y), (x + dx * 2, y - draws.uniform(10, 22)), (x + dx + 3, y)])
                         for dx in (-5, 0, 5))
        p.fill(blades, draws.choice(["#6f62c8", INK]), 0.45)
    for x, y, scale, turn, material in ((140, 300, 1.5, -12, PURPLE), (822, 310, 1.3, 14, TEAL)):
        p.glow(x, y, 130, material.mid, 0.4)
        with p.placed(x, y, scale, turn):
            motifs.crystal(p, shaded(material, 0.2))
    p.fill(box(0, 260, 960, 300), p.linear("#0b082200", "#0b0822"))
    return p.svg()


def looping(seconds, nodes):
    return {"clips": {"idle": {"duration": seconds, "loop": True, "nodes": nodes}},
            "controller": {"initial": "idle", "states": {"idle": {}}}}


def build(out):
    out.picture("title_logo", logo())
    out.picture("title_hill", hill())
    out.animation("title_float", looping(4, {"": {"y": [[0, 0], [2, 10], [4, 0]]}}))
    for name, seconds in (("turning_slowly", 60), ("turning", 1.2)):
        out.animation(name, looping(seconds, {"": {"rotation": [[0, 0, "linear"], [seconds, -360]]}}))
