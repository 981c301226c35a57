"""Hair, drawn around the centre of the head."""

from .draw import (NOTHING, WHITE, cel, fill, glow, light, lobed, mix, oval, points_of, shade, spell, stack, stroke,
                   taper)

# Tips and notches of a fringe, from left to right.
FRINGES = {
    "soft": "-156,84 -130,-28 -112,16 -86,-60 -50,-2 -26,-74 12,26 42,-72 80,-4 108,-58 130,16 140,-26 158,84",
    "swept": "-160,80 -136,-10 -124,22 -84,-40 -74,6 -22,-56 -14,22 52,-72 50,-22 86,-100 126,4 134,-40 158,80",
    "blunt": "-152,60 -130,-40 -126,-2 -76,-4 -68,-56 -60,-4 -2,0 8,-64 16,0 76,-4 84,-52 92,-4 132,-2 136,-40 154,60",
    "parted": "-158,90 -136,-6 -122,30 -96,-34 -74,2 -12,-104 8,8 26,-104 88,2 106,-34 132,30 140,-6 160,90",
    "messy": "-164,66 -134,-22 -128,24 -92,-58 -68,0 -42,-76 -4,24 22,-66 52,-6 76,-84 116,6 128,-44 164,62",
}
FRINGES["spiky"] = FRINGES["messy"]

# The top of the hair from right to left, up to the fringe's first point.
SMOOTH_CAP = "C212,-30 176,-202 0,-202 C-176,-202 -212,-30"
SPIKY_CAP = ("Q180,30 180,4 Q198,18 220,16 Q196,-20 186,-62 Q208,-66 230,-84 Q186,-104 160,-138 Q178,-158 182,-194 "
             "Q136,-178 92,-190 Q92,-220 70,-250 Q46,-214 4,-208 Q-20,-244 -70,-258 Q-58,-226 -76,-196 "
             "Q-120,-206 -176,-190 Q-152,-170 -154,-142 Q-194,-126 -228,-84 Q-202,-86 -186,-70 Q-198,-20 -222,14 "
             "Q-198,16 -180,2 Q-180,30")


def locks(points):
    """Curves through tips and notches; each edge leaves its notch straight down and bends in to its tip."""
    edges = []
    for start, end in zip(points, points[1:]):
        upper, lower = sorted((start, end), key=lambda point: point[1])
        control = upper[0] + (lower[0] - upper[0]) * 0.18 + upper[0] * 0.04, upper[1] + (lower[1] - upper[1]) * 0.66
        edges.append(f"Q{spell(control, end)}")
    return " ".join(edges)


def notches(points):
    return [point for before, point, after in zip(points, points[1:], points[2:])
            if point[1] < min(before[1], after[1]) - 12]


def fringe_outline(style):
    points = points_of(FRINGES[style])
    cap = SPIKY_CAP if style == "spiky" else SMOOTH_CAP
    return f"M{spell(points[0])} {locks(points)} {cap} {spell(points[0])} Z"


def sheen(colour):
    """The ring of light across the crown."""
    dashes = ((-132, 20, 12), (-106, 30, 20), (-74, 22, 24), (-42, 32, 18), (-14, 16, 12), (40, 20, 14), (68, 30, 22),
              (100, 20, 18), (128, 24, 11))
    band = stroke("M-160,-76 Q0,-176 160,-76", light(colour, 0.3), 34, 0.45)
    return band + stack(fill(taper(f"0,{-height} 0,{height}", 0, width * 1.5, 0), light(colour, 0.72), 0.9)
                        .at(x, -126 + x * x / 520, -x / 6) for x, height, width in dashes)


def front(look):
    colour = look.hair_colour
    strands = stack(fill(taper(spell((x, y + 6), (x * 1.02, y - 50), (x * 0.55, -178)), 7, 4, 0),
                         shade(shade(colour)), 0.75) for x, y in notches(points_of(FRINGES[look.fringe])))
    lit = glow(6, 10, 150, look.skin, 0.4, 70)
    return cel(fringe_outline(look.fringe), colour, mix(colour, look.hair_tips, 0.5), lit + sheen(colour) + strands, 11)


def lock(look, spine, *widths, dim=False):
    colour, tips = (shade(tone) if dim else tone for tone in (look.hair_colour, look.hair_tips))
    streak = fill(taper(spine, 0, max(widths) * 0.16, 0, 0), light(colour, 0.55), 0.8).at(-6, 0)
    parting = fill(taper(spine, 0, 0, 8, 0), shade(shade(colour)), 0.6).at(7, 0)
    return cel(taper(spine, *widths), colour, tips, streak + parting)


def side_lock(look):
    """Hangs from the right temple."""
    length = look.side_locks
    return lock(look, f"0,0 22,{length * 0.4} 12,{length * 0.75} -22,{length}", 36, 74, 44, 0) if length else NOTHING


def cowlick(look):
    return lock(look, "0,10 -16,-60 50,-96 74,-44", 12, 30, 20, 0) if look.cowlick else NOTHING


def mane(look, width, hem):
    """The mass behind the head; `hem` lists its tips and notches from left to right."""
    points = points_of(hem)
    (left, left_y), (right, right_y) = points[0], points[-1]
    outline = (f"M{left},{left_y} {locks(points)} C{width},{right_y * 0.7} 196,60 182,-50 C150,-230 -150,-230 -182,-50 "
               f"C-196,60 {-width},{left_y * 0.7} {left},{left_y} Z")
    colour = mix(look.hair_colour, shade(look.hair_colour), 0.7)
    strands = stack(fill(taper(spell((x, y + 4), (x * 1.04, y * 0.6), (x * 0.8, 0)), 7, 5, 0), shade(shade(colour)),
                         0.7)
                    for x, y in notches(points))
    nape = glow(0, 130, 190, shade(shade(shade(colour))), 0.9, 210)
    return cel(outline, colour, look.hair_tips, nape + strands, 12)


def short(look):
    return mane(look, 196, "-176,112 -146,84 -128,146 -90,110 -60,160 0,120 60,160 90,110 128,146 146,84 176,112")


def bob(look):
    return mane(look, 236, "-168,170 -150,140 -112,186 -90,150 -50,184 0,150 50,184 90,150 112,186 150,140 168,170")


def long(look):
    return mane(look, 250, "-226,390 -190,310 -168,430 -130,340 -92,446 -50,360 0,440 50,360 92,446 130,340 168,430 "
                           "190,310 226,390")


def wavy(look):
    curls = (lock(look, "140,20 290,130 130,230 262,300", 60, 130, 80, 0, dim=True)
             + lock(look, "120,90 250,220 100,300 200,400", 60, 130, 90, 0))
    return curls.paired() + mane(look, 220, "-170,330 -130,280 -100,390 -50,320 0,390 50,320 100,390 130,280 170,330")


def tail(look):
    """A gathered tail that falls to the right of its tie."""
    return (lock(look, "0,0 130,-30 60,200 150,300", 26, 100, 70, 0, dim=True)
            + lock(look, "0,0 60,20 -10,220 20,350", 26, 90, 70, 0, dim=True)
            + lock(look, "-6,4 130,-70 110,240 62,400", 36, 140, 100, 0))


def braid(look):
    colours = look.hair_colour, mix(look.hair_colour, look.hair_tips, 0.6)
    plait = stack(cel(oval(0, 0, 34 - step * 2, 24), colours[step > 2], depth=7,
                      inside=stroke("M-18,-6 Q0,-14 14,-6", light(colours[0], 0.6), 4))
                  .at(step * 7 + (8 if step % 2 else -8), step * 30, 32 if step % 2 else -32)
                  for step in range(5, -1, -1))
    return lock(look, "38,166 56,210 34,262", 20, 84, 0) + plait + cel(oval(39, 174, 20, 11), look.accent, depth=3)


def drill(look):
    rings = stack(cel(oval(0, 0, 62 - step * 9, 40 - step * 3), mix(look.hair_colour, look.hair_tips, step / 5),
                      inside=stroke("M-34,2 Q0,18 30,2", light(look.hair_colour, 0.6), 6, 0.8), depth=11)
                  .at(52 + step * 3, 44 + step * 50, -16) for step in range(5, -1, -1))
    return lock(look, "68,296 50,340 86,360", 22, 22, 0) + rings


def bun(look):
    swirl = stroke("M-34,10 C-30,-44 40,-40 34,6 M-14,14 C-14,-18 18,-16 14,8", shade(shade(look.hair_colour)), 4, 0.7)
    return cel(lobed(14, -14, 58, 56, 6, 1.22), look.hair_colour, inside=swirl + glow(-6, -40, 34, WHITE, 0.5))
