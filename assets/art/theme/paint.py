"""The drawing kit behind the theme and the icons: materials, shapes as SVG path data, and a Picture to paint on."""

import math
from collections import namedtuple
from contextlib import contextmanager

INK = "#1a1030"
WHITE = "#ffffff"

Material = namedtuple("Material", "light mid dark")

GOLD = Material("#fff3b8", "#f5c04a", "#b06f1a")
SILVER = Material("#ffffff", "#c3cde3", "#6f7ba3")
BRONZE = Material("#ffd0a0", "#d1894a", "#82471f")
IRON = Material("#b9c1d4", "#7d879f", "#464e68")
IVORY = Material("#ffffff", "#fff3da", "#d9bf94")
WOOD = Material("#d19a5e", "#9a6134", "#5f361b")
LEATHER = Material("#e0aa72", "#b0733f", "#70421f")
RED = Material("#ff9d8f", "#ea4152", "#9a1b3c")
ORANGE = Material("#ffd98a", "#ff9a2e", "#c4520f")
GREEN = Material("#b6f59a", "#46bf5b", "#1b7442")
EMERALD = Material("#b5ffe0", "#22d691", "#08805f")
TEAL = Material("#c8fbff", "#43d3e6", "#177fa6")
BLUE = Material("#a3d7ff", "#3f8cf2", "#2045a8")
PURPLE = Material("#e0b8ff", "#a25cf0", "#5a28a8")
PINK = Material("#ffd3ec", "#ff74b8", "#b82d7c")
YELLOW = Material("#fffbd0", "#ffe14d", "#d19a12")
INDIGO = Material("#6f68c4", "#433c8f", "#272160")
NIGHT = Material("#5b4a78", "#33264d", "#1c1230")
GREY = Material("#9a99ae", "#6d6c86", "#4a4962")

GRADES = {"d": IRON, "c": GREEN, "b": BLUE, "a": PURPLE, "s": ORANGE,
          "n": IRON, "r": BLUE, "sr": PURPLE, "ssr": GOLD, "ur": RED, "lr": TEAL}


def mix(first, second, share):
    channels = [(int(first[i:i + 2], 16), int(second[i:i + 2], 16)) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(a + (b - a) * share):02x}" for a, b in channels)


def shaded(material, share, toward=INK):
    return Material(*(mix(colour, toward, share) for colour in material))


def polygon(points):
    return "M" + "L".join(f"{x:.2f} {y:.2f}" for x, y in points) + "Z"


def around(x, y, radius, count, turn=0):
    """Points on a circle, clockwise from the top; `turn` is in degrees."""
    angles = [math.radians(turn + 360 * i / count) for i in range(count)]
    return [(x + radius * math.sin(angle), y - radius * math.cos(angle)) for angle in angles]


def star(x, y, outer, inner, count=5):
    pairs = zip(around(x, y, outer, count), around(x, y, inner, count, 180 / count))
    return polygon(point for pair in pairs for point in pair)


def ellipse(x, y, rx, ry):
    return f"M{x - rx} {y}a{rx} {ry} 0 1 0 {2 * rx} 0a{rx} {ry} 0 1 0 {-2 * rx} 0Z"


def circle(x, y, radius):
    return ellipse(x, y, radius, radius)


def box(x, y, width, height, radius=0):
    r, w, h = radius, width - 2 * radius, height - 2 * radius
    arc = f"a{r} {r} 0 0 1"
    return f"M{x + r} {y}h{w}{arc} {r} {r}v{h}{arc} {-r} {r}h{-w}{arc} {-r} {-r}v{-h}{arc} {r} {-r}Z"


def twinkle(x, y, radius):
    return f"M{x} {y - radius}Q{x} {y} {x + radius} {y}Q{x} {y} {x} {y + radius}" \
           f"Q{x} {y} {x - radius} {y}Q{x} {y} {x} {y - radius}Z"


class Picture:
    """Paint is a colour, or what `linear` and `radial` return. Overlapping parts of one shape make holes."""

    def __init__(self, width, height, view=None):
        self.width, self.height = width, height
        self._view = view or (width, height)
        self._definitions = {}
        self._body = []

    def svg(self):
        definitions = "".join(f'<{tag} id="{name}" {rest}</{tag}>' for (tag, rest), name in self._definitions.items())
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{self.height}" '
                f'viewBox="0 0 {self._view[0]} {self._view[1]}" stroke-linejoin="round" stroke-linecap="round" '
                f'fill-rule="evenodd" clip-rule="evenodd"><defs>{definitions}</defs>{"".join(self._body)}</svg>')

    def _define(self, tag, rest):
        return f"url(#{self._definitions.setdefault((tag, rest), f'd{len(self._definitions)}')})"

    @staticmethod
    def _stops(stops):
        spread = [stop if isinstance(stop, tuple) else (i / (len(stops) - 1), stop) for i, stop in enumerate(stops)]
        return "".join(f'<stop offset="{offset:.3f}" stop-color="{colour}"/>' for offset, colour in spread)

    def linear(self, *stops, to=(0, 1)):
        """Stops are colours (#rrggbb or #rrggbbaa), evenly spread, or (offset, colour)."""
        return self._define("linearGradient", f'x2="{to[0]}" y2="{to[1]}">{self._stops(stops)}')

    def radial(self, *stops, centre=(0.5, 0.5), radius=0.5):
        return self._define("radialGradient", f'cx="{centre[0]}" cy="{centre[1]}" r="{radius}">{self._stops(stops)}')

    def _filter(self, steps):
        return self._define("filter", f'filterUnits="userSpaceOnUse" x="-50%" y="-50%" width="200%" height="200%" '
                                      f'color-interpolation-filters="sRGB">{steps}')

    @contextmanager
    def group(self, **attributes):
        written = " ".join(f'{name.replace("_", "-")}="{value}"' for name, value in attributes.items())
        self._body.append(f"<g {written}>")
        yield
        self._body.append("</g>")

    def placed(self, x, y, scale=1.0, turn=0, flip=False):
        """Draws a 100-unit motif with its centre at x, y."""
        return self.group(transform=f"translate({x} {y}) rotate({turn}) scale({-scale if flip else scale} {scale}) "
                                    "translate(-50 -50)")

    def both_sides(self):
        """Use as `for _ in p.both_sides():` to draw something and its mirror image."""
        for transform in ("scale(1)", f"translate({self._view[0]} 0) scale(-1 1)"):
            with self.group(transform=transform):
                yield

    def inside(self, shape):
        return self.group(clip_path=self._define("clipPath", f'><path d="{shape}"/>'))

    def blurred(self, radius):
        return self.group(filter=self._filter(f'<feGaussianBlur stdDeviation="{radius}"/>'))

    def shadowed(self, drop=2.0, blur=1.5, opacity=0.55):
        return self.group(filter=self._filter(
            f'<feGaussianBlur in="SourceAlpha" stdDeviation="{blur}"/><feOffset dy="{drop}"/>'
            f'<feComponentTransfer><feFuncA type="linear" slope="{opacity}"/></feComponentTransfer>'
            '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge>'))

    def fill(self, shape, paint, opacity=1.0):
        self._body.append(f'<path d="{shape}" fill="{paint}" opacity="{opacity}"/>')

    def line(self, shape, paint, width, opacity=1.0):
        self._body.append(f'<path d="{shape}" fill="none" stroke="{paint}" stroke-width="{width}" '
                          f'opacity="{opacity}"/>')

    def solid(self, shape, material, outline=2.4, bevel=1.5, slant=0.35):
        """An outlined, lit and bevelled body."""
        if outline:
            self.line(shape, mix(material.dark, INK, 0.78), outline * 2)
        self.fill(shape, self.linear(mix(material.light, material.mid, 0.25), material.mid,
                                     mix(material.dark, material.mid, 0.25), to=(slant, 1)))
        with self.inside(shape):
            for sign, colour, opacity in ((-1.3, material.dark, 0.75), (1, mix(material.light, WHITE, 0.4), 0.85)):
                with self.group(transform=f"translate({sign * bevel * slant * 2:.2f} {sign * bevel:.2f})"):
                    self.line(shape, colour, bevel * 1.4, opacity)

    def rod(self, shape, material, width, outline=2.4):
        """An outlined, lit stroke."""
        self.line(shape, mix(material.dark, INK, 0.78), width + outline * 2)
        self.line(shape, mix(material.mid, material.dark, 0.6), width)
        for share, colour in ((0.76, material.mid), (0.34, material.light)):
            lift = width * (1 - share) * 0.3
            with self.group(transform=f"translate({-lift * 0.5:.2f} {-lift:.2f})"):
                self.line(shape, colour, width * share)

    def glow(self, x, y, radius, colour, opacity=0.8):
        self.fill(circle(x, y, radius), self.radial(colour, (0.45, colour + "70"), colour + "00"), opacity)

    def sparkle(self, x, y, radius, colour=WHITE):
        self.glow(x, y, radius * 0.9, colour, 0.6)
        self.fill(twinkle(x, y, radius), colour)

    def orb(self, x, y, radius, material, outline=2.0):
        self.line(circle(x, y, radius), mix(material.dark, INK, 0.78), outline * 2)
        self.fill(circle(x, y, radius), self.radial(*material, centre=(0.4, 0.32), radius=0.72))
        self.glow(x + radius * 0.2, y + radius * 0.5, radius * 0.48, material.light, 0.55)
        self.fill(ellipse(x - radius * 0.3, y - radius * 0.45, radius * 0.3, radius * 0.2), WHITE, 0.85)

    def gem(self, points, material, table=0.55, outline=2.2):
        """A cut stone: facets run from the outline to a smaller, flat table."""
        cx, cy = (sum(axis) / len(points) for axis in zip(*points))
        inner = [(cx + (x - cx) * table, cy + (y - cy) * table) for x, y in points]
        self.line(polygon(points), mix(material.dark, INK, 0.78), outline * 2)
        self.fill(polygon(points), material.mid)
        for i, (a, b) in enumerate(zip(points, points[1:] + points[:1])):
            lit = math.cos(math.atan2((a[1] + b[1]) / 2 - cy, (a[0] + b[0]) / 2 - cx) + 2.1)
            colour = mix(material.mid, material.light if lit > 0 else material.dark, abs(lit))
            self.fill(polygon([a, b, inner[(i + 1) % len(points)], inner[i]]), colour)
        self.fill(polygon(inner), self.linear(material.light, material.mid, material.mid, to=(0.8, 1)))
        self.line(polygon(inner), WHITE, outline * 0.35, 0.6)

    def lettering(self, x, y, size, text, material, outline=4.0, slant=0, rim=None):
        """Centred on x, y."""
        layers = [(rim, outline * 2 + size * 0.14)] if rim else []
        layers += [(mix(material.dark, INK, 0.8), outline * 2)]
        face = self.linear((0.25, WHITE), (0.45, material.light), (0.62, material.mid), (0.95, material.dark))
        with self.group(transform=f"translate({x} {y + size * 0.37}) skewX({-slant})", font_size=size,
                        font_family="Noto Sans CJK JP", font_weight="bold", text_anchor="middle"):
            for paint, width in layers + [(face, size * 0.04)]:
                self._body.append(f'<text fill="{paint}" stroke="{paint}" stroke-width="{width}">{text}</text>')


def icon(draw, *arguments, size=96):
    """The SVG of a motif drawn on a 100-unit square, with its shadow."""
    picture = Picture(size, size, (100, 100))
    with picture.shadowed(), picture.placed(50, 49, 0.96):
        draw(picture, *arguments)
    return picture.svg()
