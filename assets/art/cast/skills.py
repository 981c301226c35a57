"""Skill icons, and the pictures of an attack as it lands."""

from . import weapons
from .creatures import claws
from .draw import (GOLD, NIGHT, STEEL, WHITE, WOOD, box, cel, cord, crescent, fill, gem, glow, light, mix, oval, polar,
                   shine, sparkle, stack, star, stroke, symmetric, taper)
from .elements import COLOURS, arc, emblem, sigil
from .headgear import feather

RED, GREEN, BLUE, VIOLET, AMBER = "#f05850", "#48c878", "#5090f0", "#a060e8", "#e8a038"


def blade_icon(length, scale):
    return (weapons.blade(30, length) + weapons.hilt(60, RED)).at(-32, 32, 45, scale)


def arrow():
    fletching = feather(RED).at(0, 70, 0, 0.3)
    return (fletching.at(22, 10, 24).paired() + cord("M0,-50 L0,76", WOOD, 6)
            + cel(symmetric("M0,-88 L20,-40 L0,-48"), STEEL, depth=4)).at(turn=45)


def chevrons(colour):
    return stack(cel(symmetric("M0,-34 L50,8 L50,36 L0,-4"), colour, depth=4).at(0, y) for y in (26, -20))


def shield():
    outline = symmetric("M0,-62 Q26,-46 52,-48 C56,8 36,46 0,68")
    return cel(outline, STEEL, inside=stroke(outline, GOLD, 16)) + gem(0, -2, 15, BLUE)


def cross(colour):
    return cel(symmetric("M0,-54 L19,-54 L19,-19 L54,-19 L54,19 L19,19 L19,54 L0,54"), colour, depth=6)


def skull():
    sockets = fill(oval(21, 0, 14, 16), NIGHT).paired() + stroke("M-10,40 L-10,58 M10,40 L10,58", NIGHT, 4)
    return cel(symmetric("M0,-58 C66,-58 66,20 32,32 L30,56 L0,56"), "#f4f0e0", inside=sockets, depth=6)


def glyphs():
    """name: (ground colour, a drawing about 130 units across)"""
    return {element: (colour, emblem(element)) for element, colour in COLOURS.items()} | {
        "sword": (BLUE, blade_icon(300, 0.42)),
        "dagger": (VIOLET, blade_icon(200, 0.56)),
        "slash": (RED, arc("steel").at(-14, -10, 40, 0.3) + arc("light").at(14, -10, -40, 0.3, flip=True)),
        "arrow": (GREEN, arrow()),
        "orb": (VIOLET, sigil("dark", 66) + gem(0, 0, 34, "#c878ff")),
        "claw": (RED, claws(26, 70).at(14, -44, 20, 1.3)),
        "quake": (AMBER, cel(star(0, 0, 68, 9, 0.55), "#ffe070", "#ff9838", fill(star(0, 0, 38, 9, 0.55), WHITE), 4)),
        "moon": (BLUE, cel(crescent(54), "#fff0b0", GOLD, depth=5) + sparkle(26, -12, 24)),
        "heal": (GREEN, cross("#e8fff0") + sparkle(44, -44, 18)),
        "shield": (BLUE, shield()),
        "power": (RED, chevrons(GOLD)),
        "weaken": (VIOLET, chevrons("#a8d8ff").at(turn=180)),
        "poison": ("#78a838", skull()),
        "stun": (AMBER, stroke(oval(0, 0, 52, 24), WHITE, 5) + stack(
            cel(star(*polar(turn, 50, 26), 24), "#ffe870", depth=3, line=3.5) for turn in (40, 170, 290))),
    }


def icon(colour, glyph):
    tile = box(3, 3, 93, 93, 18)
    ground = fill(tile, (mix(colour, NIGHT, 0.3), mix(colour, NIGHT, 0.72))) + glow(48, 48, 58, light(colour, 0.3))
    face = ground + glyph.at(48, 48, scale=0.54) + shine(30, 2, 60, 22, -16, 0.14)
    return face.within(tile) + stroke(tile, NIGHT, 6) + stroke(tile, GOLD, 3)


def burst(element):
    colour = COLOURS[element]
    rays = fill(taper("0,-50 0,-230", 26, 14, 0), light(colour, 0.4), 0.85).around(7, 10)
    shards = emblem(element).at(0, -186, scale=0.5).around(7, 36)
    return glow(0, 0, 240, colour, 0.7) + rays + stroke(oval(0, 0, 130), WHITE, 5, 0.7) + shards + sparkle(0, 0, 120)


def build(out):
    for name, (colour, glyph) in glyphs().items():
        out.picture(f"skill_{name}", icon(colour, glyph).document(96, 96), registry="m_Skill_Icon")
    for element in COLOURS:
        swipe = arc(element).at(-40, 0, 20, 0.8) + stack(emblem(element).at(x, y, scale=0.4)
                                                         for x, y in ((150, -90), (90, 170)))
        for number, art in enumerate((swipe, burst(element)), 1):
            out.picture(f"attack_{element}_{number}", art.at(160, 160, scale=0.64).document(320, 320),
                        pixels_per_unit=80,
                        registry="m_Skill_Character")
