"""Full-screen backgrounds for menus. They stay dark and quiet, since panels and text lie on them."""

import random

from . import chrome, motifs
from .paint import (GOLD, INK, ORANGE, PURPLE, RED, TEAL, WHITE, Picture, box, circle, ellipse, mix, polygon, shaded,
                    twinkle)

WIDTH, HEIGHT = 720, 1280
SCREEN = box(0, 0, WIDTH, HEIGHT)


def motes(p, draws, count, colour, bottom=HEIGHT):
    for _ in range(count):
        x, y, size = draws.uniform(0, WIDTH), draws.uniform(0, bottom), draws.random()
        if size > 0.9:
            p.sparkle(x, y, size * 9, colour)
        else:
            p.fill(circle(x, y, 0.6 + size * 1.6), colour, 0.25 + size * 0.5)


def ridge(draws, base, rise, step):
    crest = [(x, base - draws.uniform(0.1, 0.5) * rise - (i % 2) * rise / 2)
             for i, x in enumerate(range(-step, WIDTH + 2 * step, step))]
    return polygon([(-step, HEIGHT), *crest, (WIDTH + step, HEIGHT)])


def tower(p, x, base, width, height, colour):
    p.fill(box(x - width / 2, base - height, width, height), colour)
    p.fill(polygon([(x - width * 0.7, base - height + 1), (x, base - height - width * 1.7),
                    (x + width * 0.7, base - height + 1)]), colour)
    p.glow(x, base - height + 26, 22, ORANGE.mid, 0.5)
    p.fill(box(x - 3.5, base - height + 18, 7, 16, 3.5), ORANGE.light)


def night(p, draws):
    p.fill(SCREEN, p.linear("#0c0a2c", (0.35, "#262068"), (0.6, "#6a4094"), (0.72, "#e08a8a"), "#e08a8a"))
    p.glow(150, 380, 380, PURPLE.mid, 0.25)
    motes(p, draws, 170, WHITE, 760)
    p.glow(560, 230, 200, TEAL.light, 0.4)
    p.fill(circle(560, 230, 62), p.radial("#fffdf0", "#d5d2f5", centre=(0.35, 0.35), radius=0.8))
    p.fill(circle(580, 248, 13) + circle(542, 212, 8) + circle(545, 260, 6), "#b5b0e0", 0.4)
    with p.blurred(14):
        for _ in range(9):
            p.fill(ellipse(draws.uniform(0, WIDTH), draws.uniform(560, 820), 170, 16), "#f0b8d8", 0.25)
    p.fill(ridge(draws, 930, 150, 80), p.linear("#5c4494", "#8a5ca0", "#8a5ca0"))
    p.fill(box(180, 960, 360, 90) + "".join(box(180 + 23 * i, 948, 15, 12) for i in range(16)), "#2c2260")
    p.fill(box(250, 900, 220, 80), "#2c2260")
    for x, width, height in ((250, 36, 170), (470, 36, 180), (308, 40, 240), (414, 40, 225), (360, 52, 310)):
        tower(p, x, 1030, width, height, "#2c2260")
    p.glow(360, 985, 60, ORANGE.mid, 0.5)
    p.fill(box(345, 962, 30, 70, 15), p.linear(ORANGE.light, ORANGE.dark))
    p.fill(ridge(draws, 1060, 90, 110), p.linear("#241c56", "#3a2c70"))
    for i in range(26):
        x, tall = i * 29 + draws.uniform(-8, 8), draws.uniform(90, 150) + abs(i - 12.5) * 9
        for tier in range(4):
            y, half = 1250 - tall + tier * tall / 5, 16 + tier * 9
            p.fill(polygon([(x, y), (x + half, y + tall / 2.6), (x - half, y + tall / 2.6)]), "#120e32")
    p.fill(box(0, 1215, WIDTH, 65), "#120e32")


def floor(p, horizon, colour):
    p.fill(box(0, horizon, WIDTH, HEIGHT - horizon), p.linear(colour, mix(colour, INK, 0.8)))
    lines = [f"M{360 + i * 70} {horizon}L{360 + i * 230} {HEIGHT}" for i in range(-5, 6)]
    lines += [f"M0 {horizon + 12 * i * i}H{WIDTH}" for i in range(7)]
    p.line("".join(lines), INK, 2, 0.4)


def hall(p, draws, wall, glass, banner):
    p.fill(SCREEN, p.linear(mix(wall, INK, 0.7), wall, mix(wall, INK, 0.4)))
    for row in range(19):
        for column in range(8):
            p.fill(box(column * 104 - row % 2 * 52, row * 48, 100, 44, 4), WHITE, round(draws.uniform(0.01, 0.045), 3))
    for x, half, top in ((360, 105, 190), (40, 70, 330), (680, 70, 330)):
        arch = f"M{x - half} 780V{top + 170}Q{x - half} {top + 50} {x} {top}Q{x + half} {top + 50} {x + half} " \
               f"{top + 170}V780Z"
        p.glow(x, 540, half * 3.4, glass, 0.3)
        p.line(arch, mix(wall, WHITE, 0.12), 26)
        p.fill(arch, p.linear(mix(glass, INK, 0.72), mix(glass, wall, 0.55)))
        with p.inside(arch):
            p.line("".join(f"M{x - 150} {y}l300 300M{x + 150} {y}l-300 300" for y in range(-100, 800, 70)), INK, 2, 0.4)
            p.line(f"M{x} {top + 215}V780" + circle(x, top + 160, 55) + arch, mix(wall, INK, 0.6), 9)
    floor(p, 900, mix(wall, glass, 0.15))
    p.fill("M270 900H450L580 1280H140Z", p.linear(mix(banner.dark, INK, 0.2), mix(banner.dark, INK, 0.65)))
    p.line("M280 902L162 1280M440 902L558 1280", GOLD.dark, 3, 0.7)
    stone = p.linear(mix(wall, INK, 0.6), mix(wall, WHITE, 0.14), wall, mix(wall, INK, 0.7), to=(1, 0))
    for _ in p.both_sides():
        for shape in (box(138, 0, 76, 920), box(126, 880, 100, 30, 6), box(118, 906, 116, 34, 4)):
            p.fill(shape, stone)
        p.solid("M140 130H212V400L176 440L140 400Z", shaded(banner, 0.5), 1.5)
        p.line("M148 134V396L176 428L204 396V134", GOLD.dark, 2)
        p.rod("M132 130H220", shaded(GOLD, 0.3), 6, 1.5)
        with p.placed(176, 300, 0.42), p.group(opacity=0.6):
            motifs.crown(p)
        p.glow(176, 610, 130, ORANGE.mid, 0.5)
        with p.placed(176, 606, 0.46):
            p.fill(motifs.FLAME, p.linear(ORANGE.mid, GOLD.light))
        p.solid("M152 626H200Q196 646 181 650L176 680L171 650Q156 646 152 626Z", shaded(GOLD, 0.4), 1.5)
    motes(p, draws, 40, GOLD.light)


def summon(p, draws):
    p.fill(SCREEN, p.linear("#0a0726", "#2b1660", "#150c3a"))
    for x, y, radius, colour in ((140, 360, 420, "#c04ad0"), (620, 640, 420, "#3a78f0"), (360, 960, 380, PURPLE.mid)):
        p.glow(x, y, radius, colour, 0.38)
    motes(p, draws, 220, WHITE)
    with p.placed(360, 520, 6.6), p.group(opacity=0.2):
        chrome.magic_circle(p)
    with p.group(transform="translate(360 1010) scale(7 1.9) translate(-50 -50)", opacity=0.6):
        chrome.magic_circle(p)
    for x, y, scale, turn in ((40, 1180, 2.6, 12), (690, 1200, 2.9, -14)):
        with p.placed(x, y, scale, turn):
            motifs.crystal(p, shaded(PURPLE, 0.4))


def pattern(p, draws):
    p.fill(SCREEN, p.radial("#352c7c", "#1d1850", "#0f0c2c", centre=(0.5, 0.3), radius=0.9))
    p.line("".join(f"M0 {y}l720 720M720 {y}l-720 720" for y in range(-720, HEIGHT, 120)), WHITE, 1.5, 0.04)
    for row in range(23):
        for column in range(7):
            p.fill(twinkle(column * 120 + row % 2 * 60, row * 60, 10), GOLD.mid, 0.11)
    motes(p, draws, 30, PURPLE.light)


SCENES = {
    "night": (night,), "summon": (summon,), "pattern": (pattern,), "hall": (hall, "#302a6c", "#6fb4ff", RED),
    "vault": (hall, "#43293f", "#ffb85c", TEAL), "abyss": (hall, "#2a1230", "#e8385c", PURPLE),
}


def build(out):
    for name, (draw, *arguments) in SCENES.items():
        p = Picture(WIDTH, HEIGHT)
        draw(p, random.Random(name), *arguments)
        p.fill(SCREEN, p.radial((0.55, "#05020f00"), (1, "#05020f90"), radius=0.75))
        out.picture(f"backdrop_{name}", p.svg())
