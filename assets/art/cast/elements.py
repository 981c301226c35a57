"""The eight elements: their colours, and the emblems and blows that figures and effects share."""

from .draw import (BOLT, DROP, WHITE, cel, crescent, crystal, fill, flame, glow, leaf, light, oval, shine, sparkle,
                   star, stroke, taper)

COLOURS = {"steel": "#6fa8ff", "fire": "#ff7a3c", "leaf": "#6fd35f", "light": "#ffd866", "dark": "#a868f0",
           "thunder": "#ffe23c", "water": "#3fc4f0", "ice": "#9fe3ff"}


def emblem(element):
    """About 130 units tall, centred."""
    colour = COLOURS[element]
    return {
        "steel": lambda: cel(star(0, 0, 70, 4, 0.3), light(colour, 0.6), colour, depth=5),
        "fire": lambda: flame(colour).at(0, 20, scale=0.9),
        "leaf": lambda: leaf(colour).at(-30, 52, 30, 1.2),
        "light": lambda: cel(star(0, 4, 64), light(colour, 0.4), colour, depth=6),
        "dark": lambda: cel(crescent(58), light(colour, 0.3), colour, depth=5),
        "thunder": lambda: cel(BOLT, colour, depth=5),
        "water": lambda: cel(DROP, light(colour, 0.3), colour, shine(-18, 12, 8, 16, 10)).at(0, 6),
        "ice": lambda: (crystal(17, 68, colour).around(6) + fill(oval(0, 0, 13), WHITE)),
    }[element]()


def arc(element):
    """The trail of a blow, bulging to the right; 520 units tall, centred."""
    colour = COLOURS[element]
    spine = "-110,-260 170,-190 190,150 -70,260"
    return (fill(taper(spine, 0, 150, 190, 0), colour, 0.35) + fill(taper(spine, 0, 70, 120, 0), light(colour, 0.3))
            + fill(taper(spine, 0, 20, 60, 0), WHITE).at(12, 0) + sparkle(170, -120, 30) + sparkle(160, 170, 20))


def sigil(element, radius):
    """A magic circle."""
    colour = light(COLOURS[element], 0.45)
    rings = stroke(oval(0, 0, 100), colour, 2.4) + stroke(oval(0, 0, 84), colour, 1.2)
    rings += stroke(star(0, 0, 84, 8, 0.76), colour, 1.2) + stroke(oval(0, 0, 58), colour, 1.2)
    marks = sparkle(0, -92, 7, colour).around(16) + fill(oval(0, -92, 1.8), colour).around(16, 11.25)
    return (glow(0, 0, 125, COLOURS[element], 0.55) + rings + marks).at(scale=radius / 100)
