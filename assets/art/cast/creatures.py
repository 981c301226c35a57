"""What spirits and monsters are built from."""

from .draw import GOLD, WHITE, cel, fill, gem, oval, shade, shine, stack, stroke, symmetric
from .rig import Figure

IVORY = "#fff6e0"


def creature(element, face_y, face_radius, size, hover=0, face_x=10):
    """A figure with a `body` bone at its base, which breathes on the ground or floats `hover` units above it."""
    figure = Figure(element, (face_x, face_y - hover, face_radius), size)
    motion = {"bob": 16, "sway": 2} if hover else {"breathe": 0.022}
    figure.bone("body", "figure", 0, -hover, **motion)
    return figure


def add_face(figure, draw, x, y, scale=1, bone="body"):
    figure.face(bone, lambda mood: draw(mood).at(x, y, scale=scale))


def paw(colour, width=52, height=34):
    toes = stroke(f"M{-width * 0.25},{height * 0.3} L{-width * 0.25},{height} M{width * 0.3},{height * 0.3} "
                  f"L{width * 0.3},{height}", shade(shade(colour)), 4)
    return cel(oval(0, 0, width, height), colour, inside=toes)


def claws(spread, length=34):
    """Three, pointing down."""
    return stack(cel(f"M-12,0 Q0,-10 12,0 L2,{length} Z", IVORY, depth=3, line=3.5).at(step * spread, 0, -step * 12)
                 for step in (-1, 0, 1))


def crown(stone):
    """Stands on the origin."""
    outline = symmetric("M0,-136 L36,-62 L92,-108 L74,0 Q40,12 0,12")
    band = stroke("M-80,-24 Q0,-4 80,-24", shade(GOLD), 5) + shine(-52, -50, 6, 18, -10)
    return (cel(outline, GOLD, inside=band) + gem(92, -110, 11, WHITE).paired() + gem(0, -138, 13, WHITE)
            + gem(0, -42, 17, stone))


def beak(colour="#ffb238", size=1):
    return cel(symmetric("M0,-18 Q22,-18 30,-2 Q16,22 0,30"), colour, inside=shine(-8, -6, 9, 4, 0),
               depth=5).at(scale=size)


def spots(colour, *places):
    """Each place is x, y and radius."""
    return stack(fill(oval(x, y, radius, radius * 0.8), colour) for x, y, radius in places)
