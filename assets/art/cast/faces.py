"""Eyes, mouths and whole faces in every mood."""

from .draw import NOTHING, WHITE, cel, fill, glow, ink, light, mix, multiply, oval, shine, stroke, taper
from .rig import BLINK, FIERCE, HURT

LASH, LIP, BLUSH = "#3a2038", "#8a3c48", "#ff6f86"

# How far the upper lid opens, and how much the outer corner lifts.
EYES = {"round": (52, 0), "sharp": (42, 13), "soft": (48, -9), "calm": (30, 4)}


def iris(colour):
    deep = multiply(colour, 0.3, 0.26, 0.42)
    return (fill(oval(0, 3, 29, 39), (deep, colour, light(colour, 0.35))) + fill(oval(0, 0, 13, 20), deep)
            + fill("M-20,20 Q0,34 20,20 Q14,38 0,38 Q-14,38 -20,20 Z", light(colour, 0.7), 0.85)
            + stroke(oval(0, 3, 29, 39), deep, 3))


def open_eye(colour, shape, side, lashes):
    opening, lift = EYES[shape]
    lid = f"-35,{-6 + lift * 0.6} -28,{-opening + lift * 0.5} 26,{-opening - 2 - lift * 0.4} 42,{-10 - lift}"
    start, curve = lid.split(" ", 1)
    socket = f"M{start} C{curve} C44,18 32,41 2,41 C-24,41 -36,24 {start} Z"
    flip = side < 0
    glints = shine(-11, -opening * 0.24, 10, 11, alpha=1) + shine(14, 17, 4.5, 4.5, alpha=0.95)
    ball = fill(socket, WHITE) + iris(colour).at(3 * side, 0) + stroke(f"M{start} C{curve}", "#46307a", 24, 0.25)
    eye = (ball + glints.at(3 * side, 0, flip=flip)).within(socket) + fill(taper(lid, 2, 13, 17, 7), LASH)
    eye += fill(taper(f"40,{-14 - lift} 46,{-4 - lift} 38,14", 9, 6, 0), LASH)
    if lashes:
        eye += fill(taper(f"30,{-20 - lift} 46,{-14 - lift} 58,{-26 - lift}", 12, 7, 0), LASH)
    return (eye + stroke("M-10,42 Q6,45 22,39", LIP, 2.6, 0.8)).at(flip=flip)


def eye(mood, colour, shape, side, lashes=False):
    if mood == BLINK:
        return fill(taper("-36,10 -16,32 22,32 44,6", 2, 11, 12, 3), LASH).at(flip=side < 0)
    if mood == HURT:
        return stroke("M32,-14 L-26,12 L32,32", LASH, 9).at(flip=side < 0)
    return open_eye(colour, "sharp" if mood == FIERCE else shape, side, lashes)


def open_mouth(outline, fang=False):
    tooth = fill("M6,-8 L19,-8 L13,8 Z", WHITE) if fang else NOTHING
    return (fill(outline, "#a83248") + fill(oval(2, 22, 16, 13), "#ff8f9a") + tooth).within(outline) + stroke(
        outline, LIP, 3.2)


def mouth(mood, style):
    if mood == FIERCE:
        return open_mouth("M-16,-4 Q0,-9 16,-4 Q20,26 0,26 Q-20,26 -16,-4 Z", style == "fang")
    if mood == HURT:
        return open_mouth("M-18,14 Q-14,-4 0,-2 Q14,-4 18,14 Q0,10 -18,14 Z")
    if style in ("laugh", "fang"):
        return open_mouth("M-21,-4 Q0,1 21,-5 Q18,25 0,25 Q-17,25 -21,-4 Z", style == "fang")
    return stroke({"smile": "M-17,2 Q0,17 17,1", "smirk": "M-14,8 Q6,13 20,-2", "small": "M-9,6 Q0,11 9,6",
                   "cat": "M-22,1 Q-11,16 0,3 Q11,16 22,1", "frown": "M-18,12 Q0,-2 18,12"}[style], LIP, 4)


def cheeks(spread, y):
    hatch = stroke("M-12,5 L-7,-5 M-1,5 L4,-5 M10,5 L15,-5", BLUSH, 2.4, 0.7)
    return (glow(0, 0, 42, BLUSH, 0.55, 25) + hatch).at(spread, y).paired()


def brow(mood, shape, colour):
    slope = {FIERCE: 16, HURT: -14}.get(mood, EYES[shape][1] * 0.7)
    return fill(taper(f"-26,{slope * 0.7} 2,-11 32,{2 - slope * 0.5}", 5, 9, 1), colour)


def hero_face(mood, look):
    """Centred on the head, turned a little to the right."""
    eyes = eye(mood, look.iris, look.eyes, -1, look.lashes).at(-70, 48)
    eyes += eye(mood, look.iris, look.eyes, 1, look.lashes).at(70, 48)
    brows = brow(mood, look.eyes, ink(look.hair_colour)).at(68, -16).paired()
    nose = stroke("M4,86 L5,89", mix(look.skin, LIP, 0.5), 4)
    return (cheeks(92, 98) + eyes + brows + nose + mouth(mood, look.mouth).at(2, 110)).at(8, 0)


def bead_eye(colour):
    deep = multiply(colour, 0.22, 0.18, 0.3)
    return (fill(oval(0, 6, 29, 35), (deep, deep, colour)) + fill(oval(0, 29, 16, 8), light(colour, 0.5), 0.8)
            + stroke(oval(0, 6, 29, 35), LASH, 4) + shine(-9, -9, 11, 12, alpha=1) + shine(12, 14, 5, 5))


def cute_face(colour, style="cat", spread=78, extra=NOTHING):
    """A spirit's face. A style of None leaves the mouth to a beak in `extra`."""
    def draw(mood):
        eyes = (eye(mood, colour, "round", side).at(scale=0.85) if mood in (BLINK, HURT) else bead_eye(colour)
                for side in (-1, 1))
        art = cheeks(spread + 36, 52) + next(eyes).at(-spread, 0) + next(eyes).at(spread, 0)
        if mood == FIERCE:
            art += stroke("M-24,-34 L22,-52", LASH, 7).at(spread - 4, 0).paired()
        return art + (mouth(mood, style).at(0, 44, scale=1.15) if style else NOTHING) + extra
    return draw


def maw(mood, width):
    """A monster's toothy mouth."""
    drop = {FIERCE: 78, HURT: 22}.get(mood, 46)
    outline = f"M{-width},-6 Q0,12 {width},-10 C{width * 0.7},{drop} {-width * 0.7},{drop} {-width},-6 Z"
    fangs = cel("M-13,-14 L13,-14 L0,24 Z", WHITE, depth=3, line=2.5).at(width * 0.52, 2).paired()
    inside = fill(outline, "#5a1630") + fill(oval(4, drop * 0.78, width * 0.45, drop * 0.3), "#f0687c") + fangs
    return inside.within(outline) + stroke(outline, LASH, 5)


def wild_face(colour, spread=74, mouth_width=48, extra=NOTHING):
    """A monster's scowl; without a mouth when `mouth_width` is 0."""
    socket = "M-36,-6 L40,-36 C52,8 34,38 2,38 C-24,38 -38,20 -36,-6 Z"

    def glare(mood, side):
        if mood in (BLINK, HURT):
            return eye(mood, colour, "sharp", side)
        ball = fill(socket, "#fffbea") + iris(colour).at(7 * side, 4, scale=0.82) + shine(7 * side - 8, 0, 7, 7, 0, 1)
        lid = fill(taper("-46,0 0,-20 52,-44", 8, 18, 6), LASH)
        return (ball.within(socket) + stroke(socket, LASH, 4.5) + lid).at(flip=side < 0)

    def draw(mood):
        art = glare(mood, -1).at(-spread, 0) + glare(mood, 1).at(spread, 0)
        return art + (maw(mood, mouth_width).at(0, 70) if mouth_width else NOTHING) + extra
    return draw
