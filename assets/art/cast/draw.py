"""Vector drawing for the cast: outlines, paints and cel shading. Y points down and angles turn clockwise.

Outlines are SVG path texts with the absolute commands M, L, Q, C and Z only, so that their extent can be measured.
"""

import hashlib
import math
import re

WHITE, GOLD, STEEL, WOOD, LEATHER, NIGHT = "#ffffff", "#ffcf5a", "#dbe4f4", "#a9713f", "#7a4b32", "#2b2140"
LINE = 4.5


def channels(colour):
    return [int(colour[at:at + 2], 16) for at in (1, 3, 5)]


def colour_of(values):
    return "#" + "".join(f"{max(0, min(255, round(value))):02x}" for value in values)


def mix(first, second, share):
    return colour_of(a + (b - a) * share for a, b in zip(channels(first), channels(second)))


def multiply(colour, *factors):
    return colour_of(value * factor for value, factor in zip(channels(colour), factors))


def light(colour, share=0.4):
    return mix(colour, WHITE, share)


def shade(colour):
    """Shadows lean towards violet, which keeps them from looking dirty."""
    return multiply(colour, 0.82, 0.76, 0.87)


def ink(colour):
    return mix(multiply(colour, 0.42, 0.34, 0.42), NIGHT, 0.4)


def polar(angle, radius, radius_y=None):
    """Angle 0 points up."""
    turn = math.radians(angle)
    return math.sin(turn) * radius, -math.cos(turn) * (radius if radius_y is None else radius_y)


def rotated(x, y, angle):
    sine, cosine = math.sin(math.radians(angle)), math.cos(math.radians(angle))
    return x * cosine - y * sine, x * sine + y * cosine


def blend(values, share):
    """The Bezier curve over any number of values."""
    while len(values) > 1:
        values = [a + (b - a) * share for a, b in zip(values, values[1:])]
    return values[0]


def along(points, share):
    return tuple(blend(axis, share) for axis in zip(*points))


def points_of(text):
    numbers = [float(number) for number in re.findall(r"-?[\d.]+", text)]
    return list(zip(numbers[::2], numbers[1::2]))


def spell(*points):
    return " ".join(f"{x:.1f},{y:.1f}" for x, y in points)


def segments(outline):
    return [(command, points_of(text)) for command, text in re.findall(r"([MLQC])([^MLQCZ]*)", outline)]


def bounds(points, margin=0):
    xs, ys = zip(*points)
    return min(xs) - margin, min(ys) - margin, max(xs) + margin, max(ys) + margin


def extent(outline, margin=0):
    reached = []
    for command, points in segments(outline):
        curve = reached[-1:] + points
        reached += [along(curve, step / 8) for step in range(1, 9)] if command in "QC" else points
    return bounds(reached, margin)


def polygon(points):
    return f"M{spell(points[0])} L{spell(*points[1:])} Z"


def oval(x, y, width, height=None):
    """Width and height are radii."""
    height = width if height is None else height
    reach_x, reach_y = width * 0.5523, height * 0.5523
    top, right, bottom, left = y - height, x + width, y + height, x - width
    return (f"M{spell((x, top))} C{spell((x + reach_x, top), (right, y - reach_y), (right, y))} "
            f"C{spell((right, y + reach_y), (x + reach_x, bottom), (x, bottom))} "
            f"C{spell((x - reach_x, bottom), (left, y + reach_y), (left, y))} "
            f"C{spell((left, y - reach_y), (x - reach_x, top), (x, top))} Z")


def box(left, top, right, bottom, radius=0):
    r = radius
    return (f"M{left + r},{top} L{right - r},{top} Q{right},{top} {right},{top + r} L{right},{bottom - r} "
            f"Q{right},{bottom} {right - r},{bottom} L{left + r},{bottom} Q{left},{bottom} {left},{bottom - r} "
            f"L{left},{top + r} Q{left},{top} {left + r},{top} Z")


def symmetric(half):
    """Closes the right half of an outline with its mirror image."""
    steps = []
    for command, points in segments(half):
        steps += [(command, [point]) for point in points] if command == "L" else [(command, points)]
    back = [f"L{spell((-steps[-1][1][-1][0], steps[-1][1][-1][1]))}"]
    for (command, points), (_, before) in zip(steps[:0:-1], steps[-2::-1]):
        back.append(command + spell(*((-x, y) for x, y in points[-2::-1] + before[-1:])))
    return f"{half} {' '.join(back)} Z"


def taper(spine, *widths):
    """A stroke of varying width along a Bezier spine: limbs, horns, locks of hair."""
    points = points_of(spine)
    left, right = [], []
    for step in range(25):
        share = step / 24
        (x, y), ahead, behind = (along(points, share + lead) for lead in (0, 0.01, -0.01))
        run, rise = ahead[0] - behind[0], ahead[1] - behind[1]
        half = blend(widths, share) / 2 / math.hypot(run, rise)
        left.append((x + rise * half, y - run * half))
        right.append((x - rise * half, y + run * half))
    return polygon(left + right[::-1])


def lobed(x, y, width, height, lobes, reach, turn=0.5):
    """An oval with an edge of arcs: fluffy for a reach above 1, spiky below. `turn` 0.5 keeps the arcs even."""
    def rim(step, scale):
        dx, dy = polar(360 * step / lobes, width * scale, height * scale)
        return x + dx, y + dy
    arcs = (f"Q{spell(rim(step + turn, reach), rim(step + 1, 1))}" for step in range(lobes))
    return f"M{spell(rim(0, 1))} {' '.join(arcs)} Z"


def star(x, y, radius, rays=5, waist=0.48):
    tips = (polar(180 * step / rays, radius * (waist if step % 2 else 1)) for step in range(rays * 2))
    return polygon([(x + dx, y + dy) for dx, dy in tips])


def scallops(spine, count, depth):
    """Arcs that hang below a Bezier spine running left to right; starts with a line to the spine's first point."""
    stops = [along(points_of(spine), step / count) for step in range(count + 1)]
    arcs = []
    for (x0, y0), (x1, y1) in zip(stops, stops[1:]):
        scale = depth / math.hypot(x1 - x0, y1 - y0)
        dx, dy = (y0 - y1) * scale, (x1 - x0) * scale
        arcs.append(f"C{spell((x0 + dx, y0 + dy), (x1 + dx, y1 + dy), (x1, y1))}")
    return f"L{spell(stops[0])} {' '.join(arcs)}"


def crescent(radius):
    r = radius
    return (f"M{r * .35:.1f},{-r * .95:.1f} C{spell((-r * 1.4, -r * 1.2), (-r * 1.4, r * 1.2), (r * .2, r))} "
            f"Q{spell((r * .75, r * .85), (r, r * .3))} C{spell((-r * .2, r * 1.05), (-r * .95, -r * .45))} "
            f"{r * .35:.1f},{-r * .95:.1f} Z")


class Art:
    """SVG elements with their extent and the definitions they use. `a + b` paints b over a."""

    def __init__(self, svg="", area=None, definitions=None):
        self.svg, self.area, self.definitions = svg, area, definitions or {}

    def __add__(self, other):
        corners = [corner for art in (self, other) if art.area for corner in (art.area[:2], art.area[2:])]
        return Art(self.svg + other.svg, bounds(corners) if corners else None, self.definitions | other.definitions)

    def at(self, x=0, y=0, turn=0, scale=1, flip=False, squash=1):
        if not self.area:
            return self
        scale_x, scale_y = -scale if flip else scale, scale * squash
        corners = [rotated(cx * scale_x, cy * scale_y, turn) for cx in self.area[::2] for cy in self.area[1::2]]
        transform = f"translate({x:.2f} {y:.2f}) rotate({turn:.2f}) scale({scale_x:.4f} {scale_y:.4f})"
        return Art(f'<g transform="{transform}">{self.svg}</g>', bounds([(cx + x, cy + y) for cx, cy in corners]),
                   self.definitions)

    def paired(self):
        return self.at(flip=True) + self

    def around(self, count, start=0):
        return stack(self.at(turn=start + 360 * step / count) for step in range(count))

    def faded(self, alpha):
        return Art(f'<g opacity="{alpha}">{self.svg}</g>', self.area, self.definitions)

    def within(self, outline):
        name, definition = define("clipPath", "", f'<path d="{outline}"/>')
        return Art(f'<g clip-path="{name}">{self.svg}</g>', extent(outline), self.definitions | definition)

    def document(self, width, height):
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}">'
                f'<defs>{"".join(self.definitions.values())}</defs>{self.svg}</svg>')


NOTHING = Art()


def stack(layers):
    return sum(layers, NOTHING)


def define(tag, attributes, body):
    name = "d" + hashlib.sha1(f"{tag}{attributes}{body}".encode()).hexdigest()[:10]
    return f"url(#{name})", {name: f'<{tag} id="{name}" {attributes}>{body}</{tag}>'}


def gradient(tag, attributes, stops):
    """Stops are evenly spaced; each is a colour, or a colour and an alpha."""
    stops = [(stop, 1) if isinstance(stop, str) else stop for stop in stops]
    return define(tag, attributes, "".join(
        f'<stop offset="{index / (len(stops) - 1):.3f}" stop-color="{colour}" stop-opacity="{alpha:.3f}"/>'
        for index, (colour, alpha) in enumerate(stops)))


def fill(outline, paint, alpha=1):
    """The paint is a colour, or gradient stops from top to bottom."""
    paint, used = (paint, {}) if isinstance(paint, str) else gradient("linearGradient", 'x2="0" y2="1"', paint)
    return Art(f'<path d="{outline}" fill="{paint}" fill-opacity="{alpha:.3f}"/>', extent(outline), used)


def stroke(outline, colour, width=LINE, alpha=1):
    return Art(f'<path d="{outline}" fill="none" stroke="{colour}" stroke-width="{width}" stroke-opacity="{alpha}" '
               'stroke-linecap="round" stroke-linejoin="round"/>', extent(outline, width / 2))


def glow(x, y, radius, colour, alpha=0.8, height=None):
    paint, used = gradient("radialGradient", "", [(colour, alpha * share) for share in (1, 0.7, 0.3, 0.08, 0)])
    outline = oval(x, y, radius, height)
    return Art(f'<path d="{outline}" fill="{paint}"/>', extent(outline), used)


def cel(outline, colour, to=None, inside=NOTHING, depth=9, line=LINE):
    """An inked shape lit from the upper left. It fades `to` a second colour below; `inside` is clipped to it."""
    paint = (light(colour, 0.14), colour, to or colour)
    body = fill(outline, [shade(stop) for stop in paint]) + fill(outline, paint).at(-depth, -depth * 0.8) + inside
    return body.within(outline) + stroke(outline, ink(colour), line)


def cord(outline, colour, width):
    """An inked line: straps, handles, piping."""
    return (stroke(outline, ink(colour), width + 7) + stroke(outline, colour, width)
            + stroke(outline, light(colour, 0.5), width / 4, 0.7).at(-width / 6, -width / 6))


def shine(x, y, width, height, turn=-30, alpha=0.75):
    return fill(oval(0, 0, width, height), WHITE, alpha).at(x, y, turn)


def gem(x, y, radius, colour):
    glint = glow(x + radius * 0.2, y + radius * 0.5, radius, light(colour, 0.7))
    glint += shine(x - radius * 0.35, y - radius * 0.4, radius * 0.32, radius * 0.2, alpha=0.95)
    return cel(oval(x, y, radius), colour, inside=glint, depth=radius / 6, line=3.5)


def jewel(x, y, radius, colour):
    """A gem in a gold setting."""
    return cel(oval(x, y, radius * 1.4), GOLD, depth=3, line=3.5) + gem(x, y, radius, colour)


def sparkle(x, y, radius, colour=WHITE):
    return fill(lobed(x, y, radius, radius, 4, 0.16), colour)


def crystal(width, height, colour):
    """Stands on the origin."""
    outline = polygon([(0, -height), (width, -height * 0.72), (width * 0.6, 0), (-width * 0.6, 0),
                       (-width, -height * 0.72)])
    facets = fill(polygon([(0, -height), (-width * 0.2, -height * 0.66), (-width * 0.1, 0), (-width, 0),
                           (-width, -height * 0.72)]), WHITE, 0.4)
    facets += fill(polygon([(0, -height), (width, -height * 0.72), (-width * 0.2, -height * 0.66)]), WHITE, 0.22)
    return cel(outline, light(colour, 0.2), colour, facets, width * 0.4, 4)


FLAME = ("M6,-100 C12,-66 44,-56 46,-24 Q56,-32 56,-48 C84,4 52,50 0,50 C-52,50 -76,6 -50,-40 Q-46,-26 -36,-22 "
         "C-44,-58 -14,-72 6,-100 Z")
LEAF = "M0,0 C-40,-24 -34,-72 0,-104 C34,-72 40,-24 0,0 Z"
DROP = "M0,-70 C14,-36 44,-14 44,14 C44,68 -44,68 -44,14 C-44,-14 -14,-36 0,-70 Z"
BOLT = "M14,-70 L-40,10 L-6,10 L-18,70 L42,-18 L8,-18 L30,-70 Z"


def flame(colour):
    core = fill(FLAME, light(colour, 0.45)).at(0, 16, scale=0.66) + fill(DROP, "#fffbe6").at(0, 26, scale=0.36)
    return cel(FLAME, colour, inside=core, depth=4)


def leaf(colour):
    veins = stroke("M0,0 L0,-80 M0,-26 L-15,-44 M0,-42 L15,-60", shade(shade(colour)), 3.5)
    return cel(LEAF, colour, inside=veins, depth=8)


def blossom(colour, heart=GOLD):
    return cel(oval(0, -19, 14, 17), colour, depth=3, line=3).around(5) + cel(oval(0, 0, 9), heart, depth=2, line=3)


def bow(colour, size=1):
    """A tied ribbon."""
    tail = cel("M2,4 L38,52 L22,50 L14,64 L-4,10 Z", shade(colour), depth=3, line=3.5)
    loop = cel("M4,-6 C26,-34 58,-34 56,-4 C58,26 28,26 4,6 Z", colour, depth=5, line=3.5,
               inside=stroke("M10,-2 L30,-10 M10,3 L28,8", shade(shade(colour)), 3))
    return ((tail + loop).paired() + cel(box(-10, -11, 10, 11, 7), colour, depth=3, line=3.5)).at(scale=size)
