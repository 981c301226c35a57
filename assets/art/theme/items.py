"""Icons of currencies, consumables, jewels and equipment."""

from collections import namedtuple

from . import icons, motifs
from .paint import (BLUE, BRONZE, EMERALD, GOLD, GRADES, GREEN, IRON, IVORY, LEATHER, NIGHT, ORANGE, PINK, PURPLE,
                    RED, SILVER, TEAL, WOOD, YELLOW, around, box, circle, ellipse, icon, polygon, shaded, star, twinkle)

# `finery` counts the ornaments that higher tiers add, from 0 to 3.
Tier = namedtuple("Tier", "body trim stone finery")

TIERS = {
    "d": Tier(LEATHER, IRON, IRON, 0), "c": Tier(shaded(GREEN, 0.2, WOOD.dark), BRONZE, GREEN, 0),
    "b": Tier(BLUE, SILVER, TEAL, 1), "a": Tier(PURPLE, SILVER, PINK, 2), "s": Tier(RED, GOLD, ORANGE, 2),
    "r": Tier(SILVER, BLUE, TEAL, 2), "sr": Tier(shaded(PURPLE, 0.3), GOLD, EMERALD, 3),
    "ssr": Tier(IVORY, GOLD, RED, 3), "devil": Tier(NIGHT, RED, PURPLE, 3),
}


def setting(p, x, y, radius, tier):
    p.solid(star(x, y, radius * 1.75, radius * 1.2, 8) if tier.finery > 1 else circle(x, y, radius * 1.35), tier.trim,
            1.6, 0.9)
    if tier.finery:
        p.gem(around(x, y, radius, 6), tier.stone, outline=0.9)
    else:
        p.orb(x, y, radius * 0.85, tier.stone, 0.9)


def winglets(p, y, reach, tier):
    if tier.finery == 3:
        for _ in p.both_sides():
            with p.placed(50 + reach, y, 0.36):
                motifs.wing(p, tier.trim)


def top(p, tier):
    winglets(p, 19, 32, tier)
    p.solid("M36 14Q50 26 64 14L76 22L74 52L68 68L75 88Q50 97 25 88L32 68L26 52L24 22Z", tier.body)
    p.line("M30 50Q40 58 50 52Q60 58 70 50M50 30V68", tier.body.dark, 2)
    p.rod("M36 15Q50 32 64 15M33 70Q50 76 67 70M27 87Q50 95 73 87", tier.trim, 4.5, 1.4)
    for _ in p.both_sides():
        if tier.finery:
            p.solid("M8 42L11 55Q22 55 28 44Z", tier.body, 2, 1)
        p.solid("M33 17Q8 16 6 44Q22 48 31 35Z", tier.trim if tier.finery else tier.body)
    setting(p, 50, 43, 6.5, tier)


def pants(p, tier):
    p.solid("M27 16H73Q82 50 80 88H57L50 44L43 88H20Q18 50 27 16Z", tier.body)
    for _ in p.both_sides():
        p.solid(box(17, 82, 29, 10, 3), tier.trim, 1.8, 1)
        p.solid("M33 52L42 60L32 73L23 60Z" if tier.finery else box(26, 55, 13, 13, 3), tier.trim, 1.4, 1)
        if tier.finery > 1:
            p.solid("M26 20H42L36 40L14 44Z", tier.trim, 1.8, 1)
    p.solid(box(23, 10, 54, 13, 4), shaded(tier.body, 0.45), 2)
    setting(p, 50, 17, 5.5, tier)


def shoes(p, tier):
    for x, y, body in ((62, 44, shaded(tier.body, 0.25)), (43, 54, tier.body)):
        with p.placed(x, y, 0.86):
            p.solid("M22 16H58L56 54Q62 62 78 65Q90 68 90 84H20Q16 70 23 56Z", body)
            p.solid("M70 64Q90 66 90 84H64Q62 72 70 64Z", tier.trim, 1.2, 1)
            p.solid(box(17, 82, 75, 9, 3), shaded(WOOD, 0.4), 2, 1)
            p.solid("M16 10H64L60 28H20Z", tier.trim)
            p.line("M47 37H56M46 45H55M49 55L56 53", tier.trim.light, 2.6)
            if tier.finery == 3:
                with p.placed(16, 44, 0.42, flip=True):
                    motifs.wing(p, tier.trim)
            setting(p, 33, 58, 5.5, tier)


def belt(p, tier):
    p.solid("M6 42Q6 24 50 24T94 42V56H6Z", shaded(tier.body, 0.55))
    p.solid("M62 60H75L79 86L71 93L64 88Z", tier.body)
    p.solid("M6 40Q50 58 94 40V60Q50 82 6 60Z", tier.body)
    p.line("M8 44Q50 62 92 44M8 58Q50 78 92 58", tier.trim.mid, 2)
    for x in (17, 83):
        p.orb(x, 54, 2.8, tier.trim, 1)
    winglets(p, 48, 25, tier)
    p.solid(polygon(around(50, 60, 21, 6, 30)) if tier.finery else box(33, 44, 34, 31, 6), tier.trim)
    setting(p, 50, 60, 9, tier)


def potion(p, tier):
    winglets(p, 44, 31, tier)
    liquid = tier.stone if tier.finery == 3 or tier.body is SILVER else tier.body
    motifs.flask(p, liquid, tier.trim, "M42 18H58V32L79 48L72 84L50 94L28 84L21 48L42 32Z" if tier.finery > 1
                 else "M41 18H59V37A29 29 0 1 1 41 37Z")
    if tier.finery:
        setting(p, 50, 34, 4.5, tier)


def earring(p, tier):
    for x, y in ((29, 47), (71, 53)):
        with p.placed(x, y, 0.92):
            p.rod("M39 20A11 11 0 1 1 50 30V46", tier.trim, 4, 2)
            p.gem([(50, 46), (64, 68), (62, 82), (50, 92), (38, 82), (36, 68)], tier.stone)
            if tier.finery == 3:
                p.solid("M28 36Q50 52 72 36Q68 58 50 56Q32 58 28 36Z", tier.trim, 1.8, 1)
            setting(p, 50, 44, 4.5, tier)


def necklace(p, tier):
    p.rod(ellipse(50, 34, 33, 25), tier.trim, 3, 2)
    for x, y in around(0, 0, 1, 14)[3:12] if tier.finery else ():
        p.orb(50 + 33 * x, 34 + 25 * y, 4.4, tier.trim, 1.4)
    winglets(p, 62, 25, tier)
    p.solid("M50 50L70 68L50 96L30 68Z", tier.trim)
    p.gem([(50, 57), (63, 69), (50, 87), (37, 69)], tier.stone, outline=1)


def bangle(p, tier):
    with p.placed(50, 50, 1, -18):
        p.solid(ellipse(50, 37, 40, 20) + ellipse(50, 43, 31, 11), shaded(tier.body, 0.35))
        p.solid("M10 37Q14 56 50 56T90 37V60Q86 81 50 81T10 60Z", tier.body)
        p.rod(ellipse(50, 37, 40, 19) + "M10 60Q14 81 50 81T90 60", tier.trim, 4, 1.6)
        for x in (23, 77) if tier.finery else ():
            p.orb(x, 62, 4, tier.stone, 1.2)
        setting(p, 50, 67, 8, tier)


def ring(p, tier):
    p.solid(circle(50, 62, 30) + circle(50, 64, 20), tier.trim)
    winglets(p, 28, 27, tier)
    p.solid("M31 30H69L61 45H39Z", tier.trim, 2, 1)
    if tier.finery:
        p.gem(around(50, 24, 14 + tier.finery * 2, 8 if tier.finery > 1 else 6, 30), tier.stone)
    else:
        p.orb(50, 26, 13, tier.stone)


def magicbook(p, tier):
    motifs.book(p, tier.body, tier.trim, tier.stone)


SLOTS = (top, pants, shoes, belt, potion, earring, necklace, bangle, ring, magicbook)


def equipment(p, draw, tier):
    if tier.finery == 3:
        p.glow(50, 50, 52, tier.stone.mid, 0.7)
    draw(p, tier)
    for x, y, radius in ((86, 82, 8), (13, 70, 6))[:max(0, tier.finery - 1)]:
        p.sparkle(x, y, radius)


def vacancy(p, draw):
    ghost = shaded(IRON, 0.45, PURPLE.dark)
    with p.group(opacity=0.5):
        draw(p, Tier(ghost, ghost, ghost, 0))


def piece(p, material, emblem, *arguments):
    p.solid("M12 28H35A11 11 0 1 1 51 28H74V50A11 11 0 1 1 74 66V90H51A9 9 0 1 0 35 90H12Z", material, bevel=2.2)
    with p.placed(43, 53, 0.44):
        emblem(p, *arguments)


JEWEL_CUTS = (
    [(50, 20), (76, 42), (68, 76), (34, 78), (24, 44)], [(50, 12), (84, 50), (50, 88), (16, 50)],
    around(50, 50, 41, 6), around(50, 50, 43, 8, 22.5), around(50, 50, 36, 10),
)


def jewel(p, stat, level):
    emblem, material = motifs.STATS[stat]
    if level == 5:
        p.solid(star(50, 50, 49, 38, 10), GOLD)
    p.gem(JEWEL_CUTS[level - 1], material, 0.62)
    with p.placed(50, 51, 0.27 + 0.03 * level):
        emblem(p)
    for x, y, radius in ((28, 24, 10), (78, 74, 8), (80, 22, 6))[:max(0, level - 2)]:
        p.sparkle(x, y, radius)


def emerald(p):
    p.gem([(32, 9), (68, 9), (85, 27), (85, 73), (68, 91), (32, 91), (15, 73), (15, 27)], EMERALD, 0.58, 2.6)
    p.sparkle(30, 24, 14)


def rune_stone(p, material, rune, light):
    p.gem([(38, 9), (72, 14), (89, 48), (76, 85), (34, 91), (11, 62), (16, 28)], material, 0.7, 2.6)
    p.glow(49, 49, 30, light.mid)
    p.rod(rune, light, 5.5, 1.2)


def emblem_orb(p, material, emblem, *arguments):
    p.glow(50, 50, 52, material.mid)
    p.orb(50, 50, 39, material, 2.4)
    with p.placed(50, 51, 0.56):
        emblem(p, *arguments)


def awaken_stone(p):
    p.glow(50, 50, 52, PINK.mid)
    p.gem([(50, 4), (64, 34), (92, 50), (64, 66), (50, 96), (36, 66), (8, 50), (36, 34)], PINK, 0.45)
    p.sparkle(50, 50, 17)


def dust(p):
    p.solid("M7 78Q26 66 38 42Q50 26 62 42Q74 66 93 78Q50 98 7 78Z", TEAL)
    for x, y, radius in ((36, 70, 8), (58, 58, 7), (68, 77, 6)):
        p.gem(around(x, y, radius, 4, 15), PURPLE, outline=1)
    for x, y, radius in ((24, 36, 10), (72, 24, 12), (46, 14, 6), (86, 52, 6)):
        p.sparkle(x, y, radius, TEAL.light)


def medal(p, material, ribbon, emblem):
    for _ in p.both_sides():
        p.solid("M18 6H40L60 44H38Z", ribbon)
    p.solid(star(50, 62, 33, 28, 14), material)
    p.solid(circle(50, 62, 22), shaded(material, 0.25), 0.8)
    with p.placed(50, 61, 0.42):
        emblem(p)


def offering(p):
    with p.placed(50, 35, 0.68):
        motifs.flame(p, PURPLE, PINK)
    p.solid("M42 72H58V82L70 92H30L42 82Z", GOLD)
    p.solid("M15 54H85Q80 78 50 78T15 54Z", GOLD)
    p.orb(50, 65, 5, PURPLE, 1.2)


def devil_coin(p):
    motifs.coin(p, PURPLE, circle(50, 50, 2))
    with p.placed(50, 50, 0.58):
        motifs.horned_head(p, RED)


def experience(p):
    p.solid(star(50, 50, 46, 37, 12), BLUE)
    p.lettering(50, 50, 33, "EXP", YELLOW, 3.5, 8)


CURRENCIES = {
    "game_money ui_home_info_icon_003": (motifs.coin,), "game_cash ui_home_info_icon_001": (emerald,),
    "fame_point ui_icon_fame": (medal, GOLD, BLUE, motifs.crown), "devil_coin_icon": (devil_coin,),
    "ui_icon_vs_point mage_fight_point": (medal, SILVER, RED, motifs.swords), "item_cast_point": (offering,),
    "icon_gacha_trade_coupon": (motifs.ticket, TEAL), "icon_mineral": (motifs.crystal, BLUE), "icon_exp": (experience,),
    "daily_quest_point": (motifs.coin, GREEN, twinkle(50, 49, 27)),
}
CONSUMABLES = {
    "draw_ticket": (motifs.ticket,), "trade_token": (motifs.coin, BRONZE, twinkle(50, 49, 27)),
    "enhance_stone_1": (rune_stone, IRON, "M35 57L49 40L63 57", GREEN),
    "enhance_stone_2": (rune_stone, shaded(BLUE, 0.25), "M35 48L49 33L63 48M35 65L49 50L63 65", TEAL),
    "enhance_stone_3": (rune_stone, shaded(PURPLE, 0.25), "M36 40L49 28L62 40M36 55L49 43L62 55M36 70L49 58L62 70",
                        YELLOW),
    "awaken_stone": (awaken_stone,), "crystal_dust": (dust,), "emeralds": (icons.pile, emerald),
    "devil_stone": (emblem_orb, NIGHT, motifs.horned_head, RED), "heaven_stone": (emblem_orb, TEAL, motifs.wing),
}


def elixir(p, material, trim):
    motifs.flask(p, material, trim, "M42 18H58V36L82 80Q87 92 74 92H26Q13 92 18 80L42 36Z")
    with p.placed(50, 73, 0.3):
        motifs.arrow(p, trim)


def _drawings():
    for step, (material, trim) in enumerate(((GREEN, BRONZE), (BLUE, SILVER), (PURPLE, GOLD), (ORANGE, GOLD)), 1):
        yield f"icon_promote_{step}", (elixir, material, trim)
        yield f"icon_book_{step}", (motifs.book, material, trim, YELLOW)
    for name, drawing in CONSUMABLES.items():
        yield f"icon_{name}", drawing
    for name, tier in TIERS.items():
        for slot in SLOTS:
            yield f"equip_{slot.__name__}_{name}", (equipment, slot, tier)
    for rank in ("r", "sr", "ssr"):
        yield f"equip_piece_{rank}", (piece, GRADES[rank], top, TIERS[rank])
    for rank in ("r", "sr", "ssr", "ur"):
        yield f"board_piece_{rank}", (piece, GRADES[rank], icons.board, GRADES[rank])
    for stat in motifs.STATS:
        for level in range(1, 6):
            yield f"jewel_{stat}_{level}", (jewel, stat, level)


def build(out):
    for names, drawing in CURRENCIES.items():
        for name in names.split():
            out.picture(name, icon(*drawing), registry="m_Item")
    for name, drawing in _drawings():
        out.picture(name, icon(*drawing, size=128), registry="m_Item")
    for slot in SLOTS:
        out.picture(f"equip_{slot.__name__}_empty", icon(vacancy, slot))
