"""The bursts of a lucky training: a star for each time that the book's experience counts."""

import math


def star(x, y, outer, inner, points):
    corners = ((outer if i % 2 == 0 else inner, math.pi * i / points) for i in range(2 * points))
    return " ".join(f"{x + r * math.sin(turn):.1f},{y - r * math.cos(turn):.1f}" for r, turn in corners)


def burst(color, count):
    stars = "".join(f'<polygon points="{star(200 + 104 * (i - (count - 1) / 2), 204, 58, 28, 5)}" fill="#ffd968" '
                    'stroke="#6b3d10" stroke-width="6" stroke-linejoin="round"/>' for i in range(count))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="400" height="400" viewBox="0 0 400 400">'
            f'<polygon points="{star(200, 200, 196, 130, 16)}" fill="{color}" opacity="0.6"/>'
            f'<polygon points="{star(200, 200, 160, 112, 16)}" fill="{color}"/>{stars}</svg>')


def build(out):
    out.picture("train_great", burst("#4fa8ff", 2))
    out.picture("train_super_great", burst("#c76bff", 3))
