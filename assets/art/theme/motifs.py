"""Things that many icons are made of. Each fills a 100-unit square; place it with `Picture.placed`."""

from .paint import (BLUE, GOLD, GREEN, INK, IVORY, ORANGE, PURPLE, RED, SILVER, TEAL, WHITE, WOOD, YELLOW, around, box,
                    circle, ellipse, polygon, shaded, star, twinkle)

SHIELD = "M50 8Q66 18 86 18V48Q86 76 50 94Q14 76 14 48V18Q34 18 50 8Z"
HEART = "M50 88C20 66 8 52 8 35A21 21 0 0 1 50 28A21 21 0 0 1 92 35C92 52 80 66 50 88Z"
FLAME = "M52 6C54 26 82 36 82 62A32 31 0 0 1 18 62C18 48 25 42 29 32Q33 42 39 44C36 28 42 15 52 6Z"


def sword(p, blade=SILVER, hilt=GOLD):
    p.rod("M50 72V90", WOOD, 7)
    p.solid("M50 0L60 14L58 68H42L40 14Z", blade)
    p.fill("M50 1L59.5 14L57.5 68H50Z", blade.dark, 0.4)
    p.solid("M29 62Q50 70 71 62L69 72Q50 80 31 72Z", hilt)
    p.orb(50, 93, 5, hilt)
    p.orb(50, 71, 4, RED, 1.2)


def slanted_sword(p, blade=SILVER):
    with p.placed(50, 50, 1.08, 45):
        sword(p, blade)


def swords(p):
    for turn in (-43, 43):
        with p.placed(50, 50, 1.05, turn):
            sword(p)


def shield(p, face=BLUE, rim=GOLD):
    p.solid(SHIELD, rim)
    with p.placed(50, 50, 0.76):
        p.solid(SHIELD, face, 1.4)
        with p.inside(SHIELD):
            p.fill(box(50, 0, 50, 100), INK, 0.2)
    p.solid(twinkle(50, 47, 20), rim, 1.2, 0.8)


def heart(p, material=RED):
    p.solid(HEART, material, bevel=2.4)
    p.line("M19 36Q19 25 30 24", WHITE, 5, 0.8)


def flame(p, outer=ORANGE, inner=YELLOW):
    p.solid(FLAME, outer)
    with p.placed(50, 68, 0.5):
        p.solid(FLAME, inner, 0)


def bolt(p, material=YELLOW):
    p.solid("M60 5L20 56H44L36 95L81 39H55Z", material)


def wing(p, material=IVORY):
    p.solid("M14 82C8 44 40 22 92 10Q90 30 68 38Q78 38 84 36Q78 54 58 57Q66 59 71 58Q62 74 42 72Q34 86 14 82Z",
            material)
    p.line("M26 70Q34 48 66 39M36 63Q46 58 57 57", material.dark, 2.2, 0.8)


def cut_star(p, material=GOLD):
    p.solid(star(50, 54, 46, 23), material, 2.8)
    for tip, notch in zip(around(50, 54, 45, 5), around(50, 54, 22.5, 5, 36)):
        p.fill(polygon([(50, 54), tip, notch]), material.dark, 0.35)


def crown(p, material=GOLD):
    p.solid("M18 74L9 32L33 50L50 20L67 50L91 32L82 74Z", material)
    p.solid(box(16, 71, 68, 13, 4), material)
    for x, y in ((10, 29), (50, 17), (90, 29)):
        p.orb(x, y, 5.5, material)
    p.gem([(50, 47), (58, 57), (50, 67), (42, 57)], RED, outline=1.2)
    for x in (30, 70):
        p.orb(x, 62, 3.6, BLUE, 1)


def coin(p, material=GOLD, emblem=star(50, 51, 23, 11)):
    p.solid(circle(50, 53, 41), shaded(material, 0.3))
    p.solid(circle(50, 49, 41), material, 1.2, 2)
    p.fill(circle(50, 49, 31), p.linear(material.dark, material.mid, material.mid))
    p.line(circle(50, 49, 31), material.light, 1.2, 0.7)
    p.solid(emblem, material, 0.9, 1.2)
    p.sparkle(24, 24, 10)


def book(p, cover=BLUE, trim=GOLD, stone=RED):
    with p.placed(50, 50, 1, -8):
        p.solid(box(20, 18, 64, 72, 7), shaded(cover, 0.35))
        p.solid(box(24, 20, 58, 65, 4), IVORY, 1)
        p.line("M30 81H78", IVORY.dark, 1.2)
        p.solid("M58 78H68V96L63 91L58 96Z", RED, 1.4, 0.8)
        p.solid(box(16, 10, 63, 67, 6), cover)
        p.solid(box(16, 10, 11, 67, 4), shaded(cover, 0.3), 1)
        p.line(box(33, 17, 39, 53, 3), trim.mid, 1.8)
        for corner in ("M66 10H79V23Z", "M66 77H79V64Z", box(15, 21, 13, 5, 2), box(15, 61, 13, 5, 2)):
            p.solid(corner, trim, 1, 0.7)
        p.solid(twinkle(52.5, 43, 22), trim, 1, 0.8)
        p.orb(52.5, 43, 7, stone, 1.2)


def flask(p, liquid=RED, trim=GOLD, body="M41 18H59V37A29 29 0 1 1 41 37Z"):
    p.solid(box(42, 5, 16, 14, 3), WOOD)
    p.solid(body, shaded(SILVER, 0.25, TEAL.mid))
    with p.inside(body):
        p.solid("M10 54Q30 47 50 54T90 54V100H10Z", liquid, 0.6)
        p.glow(54, 78, 22, liquid.light)
        for x, y, radius in ((58, 68, 3.4), (47, 78, 2.4), (64, 79, 1.8)):
            p.fill(circle(x, y, radius), WHITE, 0.7)
        p.line(body, WHITE, 4, 0.45)
        p.line("M31 68Q29 53 40 46", WHITE, 4, 0.85)
    p.solid(box(36, 16, 28, 8, 4), trim, 2, 1)


def crystal(p, material=TEAL):
    for x, y, scale, turn in ((27, 64, 0.56, -28), (74, 62, 0.62, 26), (50, 50, 1, 0)):
        with p.placed(x, y, scale, turn):
            p.gem([(50, 5), (69, 27), (65, 80), (50, 93), (35, 80), (31, 27)], material, 0.5, 2.2 / scale)
    p.sparkle(38, 24, 10)


def chest(p, wood=WOOD, trim=GOLD, opened=False):
    if opened:
        p.solid("M14 50L20 14Q50 6 80 14L86 50Z", shaded(wood, 0.35))
        p.rod("M14 50L20 14Q50 6 80 14L86 50", trim, 4)
        p.glow(50, 44, 42, YELLOW.light, 1)
        for x, y in ((26, 49), (74, 49), (38, 44), (62, 44), (50, 41)):
            p.orb(x, y, 9, GOLD, 1)
    p.solid(box(12, 50, 76, 37, 5), wood)
    p.line("M14 64H86M14 75H86", wood.dark, 1.4)
    if not opened:
        p.solid("M10 52V40Q10 18 32 18H68Q90 18 90 40V52Z", wood)
        p.line("M14 33H86", wood.dark, 1.4)
    for x in (20, 70):
        p.solid(box(x, 50, 10, 38, 2) if opened else box(x, 18, 10, 70, 3), trim, 1.4, 1)
    p.solid(box(8, 48, 84, 8, 3), trim, 1.6, 1)
    p.solid("M40 45H60V62L50 70L40 62Z", trim, 1.8, 1)
    p.fill("M48 62L49 56A3 3 0 1 1 51 56L52 62Z", INK)


def ticket(p, material=PURPLE, emblem=cut_star):
    with p.placed(50, 50, 1, -18):
        p.solid("M7 26H93V42A8 8 0 0 0 93 58V74H7V58A8 8 0 0 0 7 42Z", material)
        p.line(box(20, 32, 60, 36, 4), GOLD.light, 1.8)
        with p.placed(50, 49, 0.36):
            emblem(p)
        for x in (28, 72):
            p.fill(twinkle(x, 50, 5), GOLD.light)


def scroll(p, seal=RED):
    p.solid(box(21, 16, 58, 68), IVORY)
    p.line("M31 34H69M31 45H69M31 56H52", WOOD.mid, 3.2, 0.75)
    for y in (9, 78):
        p.rod(f"M11 {y + 6.5}H89", WOOD, 6)
        p.solid(box(16, y, 68, 13, 5), IVORY, 2)
    p.solid(star(66, 67, 13, 10.5, 10), seal, 1.6, 1)
    p.line(circle(66, 67, 5.5), seal.light, 1.4)


def horned_head(p, material=PURPLE):
    p.solid("M26 42Q8 32 16 6Q24 24 40 27Q50 23 60 27Q76 24 84 6Q92 32 74 42Q84 64 66 74V88H34V74Q16 64 26 42Z",
            material)
    p.fill("M30 48L46 56Q36 68 30 48ZM70 48L54 56Q64 68 70 48Z", YELLOW.light)
    p.line("M30 48L46 56Q36 68 30 48ZM70 48L54 56Q64 68 70 48ZM45 78V87M55 78V87", INK, 2.4)


def target(p, material=RED):
    for radius, ring in ((41, material), (29, IVORY), (17, material)):
        p.solid(circle(50, 50, radius), ring, 2.4 if radius > 40 else 0.8)
    p.rod("M50 50L84 16", WOOD, 4)
    p.solid("M74 26L75 13L85 4L86 14L96 15L87 25Z", GOLD, 1.8, 1)


def burst(p, material=ORANGE):
    p.solid(star(50, 50, 47, 25, 8), material)
    p.solid(star(50, 50, 26, 13, 8), YELLOW, 0)


def eye(p, iris=TEAL):
    p.solid("M5 50Q50 0 95 50Q50 100 5 50Z", IVORY)
    p.orb(50, 50, 20, iris)
    p.fill(circle(50, 51, 8), INK)


def spear(p, material=SILVER):
    with p.placed(50, 50, 1.1, 45):
        p.rod("M50 50V98", WOOD, 7)
        p.solid("M50 0Q68 28 66 42L50 56L34 42Q32 28 50 0Z", material)
        p.fill("M50 1Q67 28 65 42L50 55Z", material.dark, 0.4)
        p.solid(box(41, 54, 18, 8, 3), GOLD, 2, 1)


def leaf(p, material=GREEN):
    p.solid("M20 76C6 36 44 14 88 12C90 56 66 92 20 76Z", material)
    p.rod("M12 90Q36 56 66 34", shaded(material, 0.2), 3.5, 1.2)


def dumbbell(p, material=RED):
    with p.placed(50, 50, 1, -30):
        p.rod("M8 50H92", SILVER, 9)
        for x, height in ((10, 34), (78, 34), (21, 52), (67, 52)):
            p.solid(box(x, 50 - height / 2, 12, height, 4), material)


def wisp(p, material=TEAL):
    flame(p, material, shaded(material, 0.7, WHITE))
    for x in (40, 60):
        p.fill(ellipse(x, 67, 3.6, 5.5), INK)
        p.fill(circle(x - 1, 65, 1.4), WHITE)


def arrow(p, material=IVORY, turn=0):
    with p.placed(50, 50, 1, turn):
        p.solid("M50 10L88 52H66V88H34V52H12Z", material, 3.5, 2)


def laurel(p, material=GOLD):
    for _ in p.both_sides():
        for (x, y), turn in zip(around(50, 50, 39, 16, 200)[:6], range(-70, 70, 23)):
            with p.placed(x, y, 0.24, turn - 20):
                p.solid("M50 0Q92 50 50 100Q8 50 50 0Z", material, 6, 4)


# What each combat stat is drawn as, and its colour; shared by the stat icons and the jewels.
STATS = {
    "strength": (dumbbell, RED), "hardness": (lambda p: shield(p, shaded(SILVER, 0.3), SILVER), SILVER),
    "vitality": (leaf, GREEN), "agility": (bolt, YELLOW), "attack": (slanted_sword, ORANGE), "defense": (shield, BLUE),
    "hp": (heart, shaded(RED, 0.3, "#ff9ad5")), "critical": (burst, shaded(RED, 0.35, PURPLE.dark)),
    "resistance": (lambda p: shield(p, PURPLE, SILVER), PURPLE), "hit": (target, shaded(GREEN, 0.5, YELLOW.mid)),
    "evasion": (wing, TEAL), "piercing": (spear, shaded(BLUE, 0.5, PURPLE.dark)),
    "guard": (lambda p: shield(p, GREEN, SILVER), shaded(TEAL, 0.5, GREEN.dark)),
}
