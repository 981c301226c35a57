"""The battle screen's own pictures."""

import random

from art.theme.paint import GOLD, INK, ORANGE, WHITE, YELLOW, Picture, box, ellipse, polygon, star


def ring():
    p = Picture(170, 56)
    p.fill(ellipse(85, 28, 80, 24), p.radial(WHITE + "00", (0.6, WHITE + "20"), WHITE + "90"))
    p.line(ellipse(85, 28, 80, 24), WHITE, 4, 0.9)
    return p


def name_plate():
    p = Picture(720, 84)

    def fading(colour):
        return p.linear(colour + "00", (0.2, colour), (0.8, colour), colour + "00", to=(1, 0))

    p.fill(box(0, 4, 720, 76), fading("#6a6a78"), 0.95)
    p.fill(box(0, 4, 720, 30), fading(WHITE), 0.12)
    for y in (2, 78):
        p.fill(box(0, y, 720, 4), fading(WHITE))
    return p


def streaks():
    """Speed lines that repeat sideways every 480 pixels."""
    p, draw = Picture(1440, 640), random.Random(8)
    for y in range(10, 640, 30):
        x, length, width = draw.randrange(480), draw.randrange(160, 380), draw.uniform(1.5, 5)
        for left in range(x - 480, 1440, 480):
            middle = left + length / 2
            p.fill(polygon([(left, y), (middle, y - width), (left + length, y), (middle, y + width)]), WHITE)
    return p


def halo():
    """Keeps a number readable on any figure."""
    p = Picture(280, 130)
    p.fill(ellipse(140, 65, 140, 65), p.radial(INK + "d0", (0.55, INK + "a0"), INK + "00"))
    return p


def impact():
    p = Picture(240, 240)
    p.glow(120, 120, 120, ORANGE.light, 0.7)
    p.fill(star(120, 120, 112, 40, 9), p.radial(WHITE, YELLOW.mid, ORANGE.mid))
    p.fill(star(120, 120, 64, 26, 9), GOLD.light)
    return p


def build(out):
    for draw in (ring, name_plate, streaks, halo, impact):
        out.picture(f"battle_{draw.__name__}", draw().svg())
