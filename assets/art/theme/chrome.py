"""Panels, buttons, tabs, bars and controls. Nine-sliced pictures keep every ornament inside their borders."""

from .paint import (BLUE, GOLD, GREEN, GREY, INDIGO, INK, IVORY, NIGHT, PURPLE, RED, TEAL, WHITE, Material, Picture,
                    around, box, circle, ellipse, mix, polygon, shaded, twinkle)

DEEP = "#0d0a24"
# Darker than the metal, so that a white label reads on it.
AMBER = Material("#ffe08a", "#eda02b", "#a85a12")
COLOURS = {"gold": AMBER, "blue": BLUE, "green": GREEN, "red": RED, "purple": PURPLE}


def gilding(p):
    return p.linear(GOLD.light, (0.2, GOLD.mid), (0.8, mix(GOLD.mid, GOLD.dark, 0.5)), GOLD.mid)


def corners(p):
    """Draws the top-left ornament in all four corners."""
    for _ in p.both_sides():
        for transform in ("scale(1)", f"translate(0 {p.height}) scale(1 -1)"):
            with p.group(transform=transform):
                yield


def window():
    p = Picture(192, 192)
    shape = box(8, 8, 176, 176, 18)
    with p.shadowed(2, 3, opacity=0.8):
        p.line(shape, INK, 9)
    p.fill(shape, p.linear("#373078", (0.3, "#29235f"), (0.7, "#211c4f"), "#191540"))
    with p.inside(shape), p.blurred(5):
        p.line(shape, DEEP, 12, 0.7)
    p.line(shape, gilding(p), 4.5)
    p.line(box(16, 16, 160, 160, 11), GOLD.mid, 1, 0.35)
    for _ in corners(p):
        p.solid("M5 46V20Q5 5 20 5H46Q41 14 30 13Q33 21 25 25Q21 33 13 30Q14 41 5 46Z", GOLD, 1.4, 1)
        p.gem(around(16.5, 16.5, 6.5, 4, 45), TEAL, outline=1)
    return p, 56


def plate(top, bottom, edge, radius=14, size=96, edge_width=2.0):
    p = Picture(size, size)
    shape = box(2.5, 2.5, size - 5, size - 6, radius)
    with p.shadowed(1.5, 0.8):
        p.fill(shape, p.linear(top, bottom))
    with p.inside(shape), p.group(transform="translate(0 2)"):
        p.line(shape, WHITE, 2, 0.13)
    p.line(shape, gilding(p) if edge is GOLD else p.linear(edge, mix(edge, bottom, 0.55)), edge_width)
    return p, radius + 8


def well(width=64, height=64, radius=12, edge="#5a52a8"):
    p = Picture(width, height)
    shape = box(1, 1, width - 2, height - 2, radius)
    p.fill(shape, DEEP, 0.82)
    with p.inside(shape), p.blurred(2), p.group(transform="translate(0 2)"):
        p.line(shape, "#000000", 4, 0.6)
    p.line(shape, p.linear(mix(edge, DEEP, 0.55), edge), 1.5)
    return p, (radius + 2, min(radius + 2, height // 2 - 1)) * 2


def button(material, pressed=False):
    p = Picture(96, 80)
    sink = 3 if pressed else 0
    material = shaded(material, 0.2) if pressed else material
    with p.shadowed(1.5, 1):
        p.fill(box(2, 1 + sink, 92, 76 - sink, 18), mix(material.dark, INK, 0.75))
    p.fill(box(4, 6, 88, 69, 16), mix(material.dark, INK, 0.25))
    face = box(4, 3 + sink, 88, 66, 16)
    p.fill(face, p.linear(mix(material.light, material.mid, 0.4), (0.45, material.mid),
                          mix(material.mid, material.dark, 0.6)))
    p.fill(box(8, 6 + sink, 80, 29, 13), p.linear("#ffffff50", "#ffffff0c"), 0.4 if pressed else 1)
    p.line(box(5, 4 + sink, 86, 64, 15), p.linear(material.light, material.mid, material.mid), 2)
    p.line(f"M11 {19 + sink}Q12 {11 + sink} 19 {10 + sink}", WHITE, 2.6, 0.3 if pressed else 0.7)
    return p, (24, 26, 24, 24)


def disc(material):
    p = Picture(80, 80)
    with p.shadowed():
        p.solid(circle(40, 39, 35), GOLD, 1.8, 1.2)
    p.line(circle(40, 39, 30), INK, 2)
    p.fill(circle(40, 39, 30), p.radial(material.dark, material.mid, material.light, centre=(0.5, 1), radius=1.25))
    p.fill(ellipse(40, 24, 20, 12), p.linear("#ffffff50", "#ffffff00"))
    return p, None


def tab(selected):
    p = Picture(96, 72)
    shape = "M2 74V22Q2 3 21 3H75Q94 3 94 22V74Z"
    p.line(shape, INK, 4)
    p.fill(shape, p.linear("#8a6fe8", "#5440b4", "#3d3090") if selected else p.linear("#2e2964", "#1a1640"))
    p.line(shape, gilding(p) if selected else "#4d4696", 2.5)
    if selected:
        p.fill(box(3, 44, 90, 28), p.linear(GOLD.mid + "00", GOLD.mid + "60"))
        p.fill(box(1, 68, 94, 4), GOLD.mid)
    return p, (24, 8, 24, 24)


def bar(material):
    p = Picture(32, 24)
    p.fill(box(0, 0, 32, 24, 9), p.linear(material.light, (0.45, material.mid), material.dark))
    p.fill(box(4, 2, 24, 7, 3.5), WHITE, 0.35)
    return p, (9, 0, 9, 0)


def ribbon(material):
    p = Picture(280, 88)
    with p.shadowed(2, 2):
        for _ in p.both_sides():
            p.solid("M60 22H5L20 50L5 78H60Z", shaded(material, 0.35), 2, 1, 0)
            p.line("M14 28H50M14 72H50", GOLD.mid, 1.6)
            p.fill("M38 68L61 80V68Z", INK)
        p.solid(box(38, 6, 204, 63, 6), material, 2, 1.5, 0)
    p.rod("M39 9H241M39 66H241", GOLD, 3.5, 1)
    for _ in p.both_sides():
        p.solid(twinkle(58, 37, 11), GOLD, 0.8, 0.6)
    return p, (76, 0, 76, 0)


def strip(lined):
    """A band that fades out to both sides."""
    p = Picture(320, 56)
    ground = "#5a46c0" if lined else DEEP
    p.fill(box(0, 0, 320, 56), p.linear(ground + "00", (0.3, ground + "c0"), (0.7, ground + "c0"), ground + "00",
                                        to=(1, 0)))
    for y in (0, 54) if lined else ():
        p.fill(box(0, y, 320, 2), p.linear(GOLD.mid + "00", GOLD.light, GOLD.mid + "00", to=(1, 0)))
    return p, (0, 4, 0, 4)


def screen_bar(at_top):
    p = Picture(64, 112)
    with p.group(transform="scale(1)" if at_top else "translate(0 112) scale(1 -1)"):
        p.fill(box(0, 102, 64, 10), p.linear("#05020f90", "#05020f00"))
        p.fill(box(0, 0, 64, 104), p.linear("#141034", "#221c56", "#372e7e"))
        p.fill(box(0, 99, 64, 6), p.linear(INK, GOLD.light, GOLD.mid, GOLD.dark, INK))
        p.fill(box(0, 94, 64, 1), GOLD.mid, 0.3)
    return p, (8, 20, 8, 20)


def divider():
    p = Picture(560, 16)
    p.fill(box(0, 7, 560, 2), p.linear(GOLD.mid + "00", GOLD.mid, GOLD.mid + "00", to=(1, 0)))
    for x, radius in ((280, 8), (262, 4), (298, 4)):
        p.fill(polygon(around(x, 8, radius, 4)), gilding(p))
    return p, None


def badge(material):
    p = Picture(48, 32)
    p.solid(box(2, 2, 44, 28, 14), material, 1.6, 1, 0)
    return p, (16, 15, 16, 15)


def knob(material, size):
    p = Picture(size, size, (48, 48))
    with p.shadowed(1.5, 1):
        p.solid(circle(24, 23, 20), GOLD if material is not RED else IVORY, 1.6, 1)
    p.orb(24, 23, 16 if material is RED else 12, material, 0.8)
    return p, None


def checkbox(radius, mark=None):
    p, _ = well(48, 48, radius, GOLD.mid)
    if mark == "tick":
        p.rod("M12 25L21 34L37 14", GREEN, 7, 2)
    elif mark == "dot":
        p.orb(24, 24, 13, GOLD, 1)
    return p, None


def switch(on):
    p, _ = well(104, 52, 25)
    if on:
        p.solid(box(3, 3, 98, 46, 23), GREEN, 0, 1.2, 0)
    with p.shadowed():
        p.solid(circle(77 if on else 27, 26, 20), IVORY if on else GREY, 1.4)
    return p, None


def selection():
    p = Picture(112, 112)
    shape = box(7, 7, 98, 98, 16)
    with p.blurred(3):
        p.line(shape, GOLD.mid, 8)
    p.line(shape, GOLD.light, 3.5)
    for _ in corners(p):
        p.solid("M3 28V14Q3 3 14 3H28L22 10H16Q10 10 10 16V22Z", GOLD, 1, 0.8)
    return p, 32


def flat(size, shape, border=None):
    p = Picture(size, size)
    p.fill(shape, WHITE)
    return p, border


def shade(*stops):
    p = Picture(16, 128)
    p.fill(box(0, 0, 16, 128), p.linear(*stops))
    return p, (4, 0, 4, 0)


def light(size, draw):
    p = Picture(size, size, (100, 100))
    draw(p)
    return p, None


def rays(p):
    fan = "".join(polygon([(50, 50), a, b]) for a, b in zip(around(50, 50, 50, 14, -5), around(50, 50, 50, 14, 5)))
    p.fill(fan, p.radial(WHITE, (0.4, "#ffffff90"), "#ffffff00"))
    p.glow(50, 50, 32, WHITE)


def spinner(p):
    for i, (x, y) in enumerate(around(50, 50, 36, 10)):
        with p.group(opacity=0.2 + 0.089 * i):
            p.orb(x, y, 4 + 0.55 * i, GOLD, 1)


def magic_circle(p):
    p.glow(50, 50, 50, WHITE, 0.3)
    p.line(circle(50, 50, 47) + circle(50, 50, 40) + circle(50, 50, 19), WHITE, 0.7)
    p.line(polygon(around(50, 50, 40, 4)) + polygon(around(50, 50, 40, 4, 45)) + circle(50, 50, 28), WHITE, 0.45)
    for x, y in around(50, 50, 43.5, 24):
        p.fill(twinkle(x, y, 2.6), WHITE)
    p.fill(twinkle(50, 50, 17), WHITE, 0.8)


def pedestal():
    p = Picture(320, 120)
    p.solid("M10 50V68A150 44 0 0 0 310 68V50Z", NIGHT)
    p.solid(ellipse(160, 50, 150, 44), INDIGO, slant=0)
    p.rod(ellipse(160, 50, 148, 43), GOLD, 3, 1)
    with p.group(transform="translate(160 50) scale(2.7 0.76) translate(-50 -50)", opacity=0.6):
        magic_circle(p)
    return p, None


def pictures():
    yield from {
        "panel_window": window(), "panel": plate("#39337c", "#27225c", "#7169c8"),
        "panel_gold": plate("#4b3b94", "#2c2466", GOLD, edge_width=3), "panel_inset": well(),
        "panel_glass": plate("#161238d8", "#0d0a24d8", "#7169c8"),
        "panel_paper": plate("#fff6df", "#ead3a4", "#b08a4a"), "panel_dim": plate("#262347", "#1c1a38", "#45426e"),
        "bubble": plate("#fffaf0", "#e9e2f5", "#b6aee0", 18), "bubble_own": plate("#fff0b8", "#f7d477", "#d9a53a", 18),
        "chip": well(64, 44, 21, "#8a7fd8"), "input": well(edge=GOLD.dark), "bar_track": well(48, 24, 10),
        "bar_top": screen_bar(True), "bar_bottom": screen_bar(False), "tab": tab(False), "tab_on": tab(True),
        "ribbon": ribbon(shaded(PURPLE, 0.45, INDIGO.dark)), "ribbon_red": ribbon(shaded(RED, 0.2)),
        "strip_title": strip(True), "strip_dark": strip(False), "divider": divider(), "selection": selection(),
        "button_disabled": button(shaded(GREY, 0.15)), "dot_red": knob(RED, 28), "slider_handle": knob(TEAL, 48),
        "checkbox": checkbox(10), "checkbox_on": checkbox(10, "tick"), "radio": checkbox(23),
        "radio_on": checkbox(23, "dot"), "switch_on": switch(True), "switch_off": switch(False),
        "shape_rounded": flat(48, box(0, 0, 48, 48, 14), 16), "shape_circle": flat(128, circle(64, 64, 63)),
        "scroll_bar": flat(8, box(0, 0, 8, 8, 3), 3), "shade_top": shade(DEEP, DEEP + "00"),
        "shade_bottom": shade(DEEP + "00", DEEP), "light_glow": light(256, lambda p: p.glow(50, 50, 50, WHITE, 1)),
        "light_rays": light(512, rays), "light_sparkle": light(64, lambda p: p.sparkle(50, 50, 48)),
        "light_circle": light(512, magic_circle), "spinner": light(128, spinner), "pedestal": pedestal(),
    }.items()
    for name, material in {**COLOURS, "dark": INDIGO}.items():
        yield f"button_{name}", button(material)
        yield f"button_{name}_pressed", button(material, True)
    for name, material in (("button_round", INDIGO), ("button_round_red", RED), ("button_round_green", GREEN)):
        yield name, disc(material)
        yield f"{name}_pressed", disc(shaded(material, 0.35))
    yield "button_round_disabled", disc(GREY)
    for name, material in COLOURS.items():
        yield f"bar_{name}", bar(GOLD if material is AMBER else material)
        yield f"badge_{name}", badge(material)


def build(out):
    for name, (picture, border) in pictures():
        out.picture(name, picture.svg(), border=(border,) * 4 if isinstance(border, int) else border)
