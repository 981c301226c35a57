"""General interface icons: ivory glyphs for controls, and coloured pictures for places and things."""

from . import motifs
from .paint import (BLUE, BRONZE, EMERALD, GOLD, GREEN, GREY, INDIGO, INK, IVORY, LEATHER, NIGHT, ORANGE, PINK,
                    PURPLE, RED, SILVER, TEAL, WHITE, WOOD, YELLOW, around, box, circle, ellipse, icon, polygon,
                    shaded, star, twinkle)

STROKED = {
    "close": "M26 26L74 74M74 26L26 74", "plus": "M50 20V80M20 50H80", "minus": "M20 50H80",
    "check": "M20 52L42 74L82 28", "left": "M62 18L32 50L62 82", "right": "M38 18L68 50L38 82",
    "up": "M18 64L50 34L82 64", "down": "M18 36L50 66L82 36", "menu": "M20 24H80M20 50H80M20 76H80",
    "help": "M32 34A18 17 0 1 1 58 49Q50 53 50 61M50 84V84.1", "info": "M50 18V18.1M42 43H51V80M40 81H62",
    "sort": "M18 24H82M18 50H62M18 76H42", "search": circle(42, 42, 25) + "M62 62L83 83",
    "pause": "M35 22V78M65 22V78", "exit": "M44 18H20V82H44M46 50H82M68 33L85 50L68 67",
}
FILLED = {
    "back": "M8 44L44 12V31Q90 32 90 86Q74 57 44 58V77Z", "filter": "M12 16H88L59 52V78L41 89V52Z",
    "play": "M26 14L86 50L26 86Z", "fast": "M10 20L50 46V20L94 50L50 80V54L10 80Z",
    "skip": "M14 18L66 46V18H84V82H66V54L14 82Z", "send": "M10 14L92 50L10 86L20 57L54 50L20 43Z",
    "next": "M10 37H50V15L92 50L50 85V63H10Z", "edit": "M13 87L19 63L68 13L87 32L37 81Z",
    "refresh": "M90 12V46H56L67 35A23 23 0 1 0 70 62L84 71A40 40 0 1 1 79 23Z",
    "swap": "M12 23H62V8L90 30L62 52V37H12ZM88 63H38V48L10 70L38 92V77H88Z",
    "trash": "M16 20H38V11H62V20H84V31H16ZM23 39H77L71 89H29Z",
    "copy": box(14, 32, 50, 56, 6) + "M34 12H86V70H73V23H34Z",
    "download": "M40 10H60V40H78L50 70L22 40H40ZM14 77H86V90H14Z",
    "music": "M34 20L84 9V68A14 12 0 1 1 74 56V30L44 37V78A14 12 0 1 1 34 66Z",
    "sound": "M10 36H28L54 14V86L28 64H10ZM66 30Q82 50 66 70L72 78Q100 50 72 22Z",
}


def stroked(p, shape, material=IVORY):
    p.rod(shape, material, 14, 4)


def filled(p, shape):
    p.solid(shape, IVORY, 4, 2)


def lock(p, opened=False):
    p.rod("M32 46V26A18 17 0 0 1 68 24" if opened else "M32 46V30A18 18 0 0 1 68 30V46", SILVER, 10)
    p.solid(box(17, 43, 66, 48, 10), GOLD, bevel=2)
    p.fill("M45 80L47 68A7.5 7.5 0 1 1 53 68L55 80Z", INK)


def mail(p, opened=False):
    if opened:
        p.solid("M9 36L50 6L91 36V80H9Z", shaded(IVORY, 0.25, WOOD.dark))
        p.solid(box(21, 20, 58, 50, 3), IVORY, 1.6)
        p.line("M31 32H69M31 42H69", WOOD.mid, 3)
    p.solid("M9 36L50 62L91 36V84H9Z" if opened else box(8, 22, 84, 60, 6), IVORY)
    p.line("M12 79L41 55M88 79L59 55", IVORY.dark, 2.4)
    if not opened:
        p.solid("M10 24H90L50 60Z", IVORY, 1.2)
        p.solid(star(50, 57, 13, 11, 10), RED, 1.6, 1)
        p.fill(twinkle(50, 57, 7), GOLD.light)


def chat(p):
    p.solid("M50 40H82Q94 40 94 52V68Q94 78 84 79L86 92L70 80H50Q38 80 38 68Z", BLUE)
    p.solid("M22 12H62Q78 12 78 28V46Q78 62 62 62H36L17 78L20 62Q6 60 6 46V28Q6 12 22 12Z", IVORY)
    for x in (25, 42, 59):
        p.fill(circle(x, 37, 5), INDIGO.mid)


def gear(p):
    rings = [around(50, 50, radius, 8, turn) for radius, turn in ((33, -15), (44, -9), (44, 9), (33, 15))]
    p.solid(polygon(point for tooth in zip(*rings) for point in tooth) + circle(50, 50, 13), SILVER)
    p.line(circle(50, 50, 22), SILVER.dark, 2, 0.7)


def shop(p):
    p.solid(box(17, 36, 66, 40), NIGHT)
    p.rod("M18 40V72M82 40V72", WOOD, 5)
    for x, material in ((35, GOLD), (50, EMERALD), (65, PINK)):
        p.orb(x, 63, 7, material, 1.4)
    p.solid(box(11, 68, 78, 21, 3), WOOD)
    p.line("M14 78H86", WOOD.dark, 1.5)
    for i in (0, 4, 1, 3, 2):
        p.solid(f"M{18 + 12.8 * i} 11h12.8L{23.6 + 17.6 * i} 38a8.8 9 0 0 1 -17.6 0Z", IVORY if i % 2 else RED, 1.8, 1)


def bag(p):
    p.rod("M37 22Q37 8 50 8T63 22", WOOD, 6)
    for x in (7, 75):
        p.solid(box(x, 54, 18, 30, 6), WOOD)
    p.solid(box(17, 22, 66, 69, 16), LEATHER)
    p.solid("M15 38Q15 19 34 19H66Q85 19 85 38V46Q85 60 66 60H34Q15 60 15 46Z", shaded(RED, 0.35, WOOD.mid), 2)
    for x in (30, 60):
        p.solid(box(x, 20, 10, 56, 3), WOOD, 1.2, 0.8)
        p.solid(box(x - 3, 52, 16, 14, 3) + box(x + 2, 56, 6, 6, 1), GOLD, 1.4, 0.8)


def gacha(p):
    p.glow(50, 42, 48, PINK.mid, 0.6)
    p.solid("M22 92Q24 78 36 72H64Q76 78 78 92Z", GOLD)
    p.orb(50, 42, 33, PURPLE, 2.4)
    p.solid("M22 60Q50 86 78 60L72 75Q50 87 28 75Z", GOLD, 1.8, 1)
    for x, y, radius in ((53, 44, 19), (86, 16, 9), (13, 26, 6)):
        p.sparkle(x, y, radius, YELLOW.light)


def helmet(p, plume=RED):
    p.solid("M44 24Q40 2 64 4Q84 6 86 28Q72 16 58 26Z", plume)
    p.solid("M20 54Q20 20 50 20T80 54V78L58 92H42L20 78Z", SILVER)
    p.fill("M27 50L50 56L73 50V61L56 67V90H44V67L27 61Z", INK)
    p.rod("M21 46L50 53L79 46M50 22V53", GOLD, 5, 1.4)


def team(p):
    for x, plume, flip in ((24, BLUE, True), (76, GREEN, False)):
        with p.placed(x, 46, 0.62, flip=flip):
            helmet(p, plume)
    with p.placed(50, 54, 0.86):
        helmet(p)


def person(p):
    p.solid("M15 90Q15 56 50 56T85 90Z", BLUE)
    p.solid(circle(50, 33, 22), IVORY)


def trophy(p, material=GOLD):
    p.rod("M26 22H11Q10 46 32 50M74 22H89Q90 46 68 50", material, 5)
    p.solid("M44 56H56V70L66 78H34L44 70Z", material)
    p.solid("M24 10H76V30Q76 60 50 62Q24 60 24 30Z", material, bevel=2)
    p.solid(box(26, 78, 48, 14, 3), WOOD)
    p.solid(star(50, 33, 14, 6.5), IVORY, 1, 0.6)


def clock(p):
    p.solid(circle(50, 50, 42), GOLD)
    p.solid(circle(50, 50, 32), IVORY, 1.2)
    for x, y in around(50, 50, 26, 12):
        p.fill(circle(x, y, 1.6), WOOD.mid)
    p.line("M50 30V50L64 59", INK, 5.5)


def hourglass(p):
    p.solid("M26 16H74Q74 40 55 50Q74 60 74 84H26Q26 60 45 50Q26 40 26 16Z", shaded(SILVER, 0.3, TEAL.mid))
    p.solid("M35 32H65Q60 42 50 48Q40 42 35 32ZM30 83Q36 68 50 64Q64 68 70 83Z", ORANGE, 0)
    p.rod("M22 13H78M22 87H78", GOLD, 9)


def gift(p, paper=RED):
    for _ in p.both_sides():
        p.solid("M50 31Q40 4 26 11Q14 26 50 31Z", GOLD)
    p.solid(box(17, 44, 66, 46, 4), paper)
    p.solid(box(11, 30, 78, 18, 4), paper)
    p.solid(box(42, 29, 16, 62, 2), GOLD, 1.4)


def castle(p):
    p.solid("M24 44H76V90H24Z", SILVER)
    for x, top, width in ((36, 34, 28), (10, 50, 20), (70, 50, 20)):
        p.solid(box(x, top, width, 90 - top), IVORY, 2)
        p.solid(f"M{x - 4} {top}L{x + width / 2} {top - width}L{x + width + 4} {top}Z", BLUE, 2)
        p.fill(box(x + width / 2 - 3, top + 8, 6, 11, 3), INDIGO.mid)
    p.solid("M41 90V73A9 9 0 0 1 59 73V90Z", WOOD, 1.6)


def chart(p):
    p.solid("M7 22L35 14L65 22L93 14V80L65 88L35 80L7 88Z", shaded(IVORY, 0.25, ORANGE.mid))
    p.fill("M35 14L65 22V88L35 80Z", WOOD.mid, 0.25)
    p.solid("M15 48L25 31L35 48Z", GREEN, 1, 0.8)
    p.line("M18 74L22 70M29 65L35 63M43 64L49 65M57 62L61 58", RED.dark, 3.4)
    p.rod("M66 34L82 50M82 34L66 50", RED, 5, 1.2)


def hammer(p):
    with p.placed(50, 52, 1, 38):
        p.rod("M50 30V96", WOOD, 10)
        p.solid(box(22, 8, 56, 30, 5), SILVER)
        p.solid(box(42, 6, 16, 34, 3), GOLD, 1.4)
    p.sparkle(16, 46, 11, YELLOW.light)


def calendar(p):
    p.solid(box(12, 17, 76, 72, 8), IVORY)
    p.solid("M12 38V25Q12 17 20 17H80Q88 17 88 25V38Z", RED, 1.4)
    p.rod("M32 9V24M68 9V24", SILVER, 6)
    p.rod("M34 62L46 74L68 51", GREEN, 8, 1.6)


def bell(p):
    p.orb(50, 82, 9, BRONZE)
    p.solid("M50 8Q56 8 56 15Q76 20 76 48Q76 64 88 72V79H12V72Q24 64 24 48Q24 20 44 15Q44 8 50 8Z", GOLD, bevel=2)


def globe(p):
    p.orb(50, 50, 41, BLUE, 2.4)
    p.line(ellipse(50, 50, 19, 40) + "M50 10V90M10 50H90M17 28Q50 38 83 28M17 72Q50 62 83 72", WHITE, 2.6, 0.8)


def warning(p):
    p.solid("M44 13Q50 4 56 13L92 78Q96 87 86 87H14Q4 87 8 78Z", YELLOW)
    p.line("M50 34V58M50 74V74.1", INK, 10)


def podium(p):
    for x, top, material in ((7, 58, SILVER), (64, 68, BRONZE), (35, 44, GOLD)):
        p.solid(box(x, top, 29, 90 - top, 3), material)
    with p.placed(50, 22, 0.42):
        motifs.cut_star(p)


def tree(p):
    p.solid("M42 50H58Q56 80 68 92H32Q44 80 42 50Z", WOOD)
    p.solid("M26 64A17 17 0 0 1 18 32A18 18 0 0 1 40 14A19 19 0 0 1 72 20A17 17 0 0 1 86 42A15 15 0 0 1 70 64Z", GREEN)
    for x, y in ((31, 44), (53, 27), (67, 48)):
        p.orb(x, y, 6, GOLD, 1.2)


def key(p):
    with p.placed(50, 50, 1.05, -45):
        p.solid("M45 36H55V68H70V76H62V82H70V92H45Z", GOLD)
        p.solid(circle(50, 24, 20) + circle(50, 24, 9), GOLD)


def heal(p):
    p.solid("M37 12H63V37H88V63H63V88H37V63H12V37H37Z", GREEN, 3, 2)


def counter(p):
    p.solid(FILLED["back"], ORANGE, 3, 2)


def board(p, material=PURPLE):
    p.solid(polygon(around(50, 50, 46, 6)), GOLD)
    p.solid(polygon(around(50, 50, 38, 6)), shaded(material, 0.45), 1.2)
    p.line(polygon(around(50, 50, 27, 3)) + polygon(around(50, 50, 27, 3, 60)), material.light, 1.6)
    for x, y in around(50, 50, 27, 6):
        p.orb(x, y, 4.6, material, 1)
    p.glow(50, 50, 20, material.light)
    p.orb(50, 50, 9, material, 1.2)


def pile(p, draw):
    for x, y in ((50, 32), (28, 62), (72, 62), (50, 70)):
        with p.placed(x, y, 0.56):
            draw(p)


PICTURES = {
    "lock": (lock,), "unlock": (lock, True), "mail": (mail,), "mail_open": (mail, True), "quest": (motifs.scroll,),
    "chat": (chat,), "gear": (gear,), "shop": (shop,), "bag": (bag,), "gacha": (gacha,), "team": (team,),
    "hero": (helmet,), "profile": (person,), "battle": (motifs.swords,), "trophy": (trophy,), "clock": (clock,),
    "hourglass": (hourglass,), "gift": (gift,), "gift_blue": (gift, BLUE), "crown": (motifs.crown,), "home": (castle,),
    "adventure": (chart,), "hammer": (hammer,), "calendar": (calendar,), "bell": (bell,), "globe": (globe,),
    "warning": (warning,), "ranking": (podium,), "tree": (tree,), "key": (key,), "board": (board,),
    "chest": (motifs.chest,), "chest_open": (motifs.chest, WOOD, GOLD, True), "chest_rare": (motifs.chest, PURPLE),
    "boss": (motifs.horned_head, RED), "devil": (motifs.horned_head,), "spirit": (motifs.wisp,), "book": (motifs.book,),
    "power": (motifs.flame,), "eye": (motifs.eye,), "alchemy": (motifs.flask, PURPLE), "heal": (heal,),
    "ticket": (motifs.ticket, RED, motifs.swords), "coins": (pile, motifs.coin),
    "done": (stroked, STROKED["check"], GREEN),
    "rise": (motifs.arrow, GREEN), "fall": (motifs.arrow, RED, 180), "becomes": (motifs.arrow, GOLD, 90),
}

SKILL_TYPES = {
    "attack_skill": (RED, motifs.slanted_sword), "buff_skill": (ORANGE, motifs.arrow, YELLOW),
    "debuff_skill": (PURPLE, motifs.arrow, PINK, 180), "passive_skill": (INDIGO, motifs.eye),
    "pose_skill": (TEAL, motifs.cut_star), "recovery_skill": (GREEN, heal), "counterattack_skill": (BRONZE, counter),
    "defence_skill": (BLUE, motifs.shield),
}


def medallion(p, material, draw, *arguments):
    p.solid(circle(50, 50, 45), GOLD)
    p.solid(circle(50, 50, 39), shaded(material, 0.35), 1)
    with p.placed(50, 50, 0.66):
        draw(p, *arguments)


def dimmed(p, *arguments):
    medallion(p, *arguments)
    p.fill(circle(50, 50, 46), NIGHT.dark, 0.65)


def build(out):
    for draw, shapes in ((stroked, STROKED), (filled, FILLED)):
        for name, shape in shapes.items():
            out.picture(f"icon_{name}", icon(draw, shape, size=64))
    for name, drawing in PICTURES.items():
        out.picture(f"icon_{name}", icon(*drawing))
    for name, (draw, _) in motifs.STATS.items():
        out.picture(f"stat_{name}", icon(draw, size=64))
    for name, material in (("gold", GOLD), ("blue", TEAL), ("red", RED), ("empty", shaded(GREY, 0.2, INDIGO.mid))):
        out.picture(f"star_{name}", icon(motifs.cut_star, material, size=48))
    for name, drawing in SKILL_TYPES.items():
        out.picture(name, icon(medallion, *drawing, size=64), registry="m_Battle_Slot_Icon")
        out.picture(f"{name}_off", icon(dimmed, *drawing, size=64), registry="m_Battle_Slot_Icon")
