"""Weapons point upwards from their grip at the origin; things for the other hand are centred on it."""

from .draw import (BOLT, GOLD, LEATHER, NIGHT, STEEL, WHITE, WOOD, blossom, bow, box, cel, cord, crescent, crystal,
                   fill, flame, gem, glow, jewel, leaf, light, oval, polar, polygon, scallops, shade, shine, sparkle,
                   stack, star, stroke, symmetric, taper)
from .headgear import feather


def blade(width, length, colour=STEEL, to=None):
    outline = symmetric(f"M0,{-length} L{width},{-length + width * 2} L{width * 0.85},-40 L0,-40")
    bevel = fill(box(0, -length, width, 0), "#5a64a8", 0.28)
    bevel += stroke(f"M{-width},{-length * 0.5} L{width},{-length * 0.62}", WHITE, 14, 0.6)
    return cel(outline, colour, to, bevel, 0)


def hilt(width, stone):
    guard = cel(symmetric(f"M0,-62 Q{width * 0.5},-40 {width},-62 Q{width + 4},-26 14,-26 L0,-20"), GOLD, depth=5)
    return cord("M0,-30 L0,40", LEATHER, 14) + gem(0, 46, 11, GOLD) + guard + gem(0, -42, 10, stone)


def shaft(top, colour, bottom=230):
    bands = stack(cel(box(-11, y - 7, 11, y + 7, 4), GOLD, depth=2, line=3) for y in (top + 30, -50, 50, bottom))
    return cord(f"M0,{top} L0,{bottom}", colour, 13) + bands


def sword(look):
    return blade(27, 330) + hilt(58, look.accent) + sparkle(-14, -270, 24)


def dagger(look):
    return blade(22, 190) + hilt(38, look.accent)


def greatsword(look):
    rune = glow(0, -230, 40, "#ffb23c", 0.9, 170) + fill(taper("0,-70 -26,-170 26,-240 0,-360", 14, 18, 0), "#ffe680")
    return glow(0, -250, 110, "#ff5a2c", 0.5, 230) + blade(46, 430, "#e85040", "#4a3450") + rune + hilt(78, "#ff8a2c")


def katana(look):
    edge = stroke("M12,-40 Q12,-240 -30,-380", WHITE, 12)
    wrap = stroke("M-7,-16 L7,-4 L-7,8 L7,20 L-7,32 L7,44 L-7,56", look.main, 3.5)
    return (cel("M-12,-34 Q-12,-230 -42,-392 Q-16,-372 -8,-340 Q16,-200 13,-34 Z", "#b8c6e4", inside=edge, depth=0)
            + cord("M0,-30 L0,62", NIGHT, 16) + wrap + cel(oval(0, -34, 32, 10), GOLD, depth=3) + sparkle(-4, -290, 22))


def axe(look):
    edge = "M104,-296 Q158,-210 100,-118"
    head = cel(f"M-26,-236 L10,-240 Q70,-244 {edge[1:]} Q70,-176 10,-180 L-26,-186 Z", "#aab6cc",
               inside=stroke(edge, WHITE, 34) + stroke(star(50, -210, 17, 4), shade("#8892ac"), 3), depth=6)
    return cord("M0,-262 L0,80", WOOD, 16) + head + cord("M-10,-160 L10,-152 M-10,-142 L10,-134", LEATHER, 6)


def hammer(look):
    face = cel(box(62, -326, 96, -194, 12), GOLD, inside=shine(74, -296, 5, 18, 0), depth=6)
    head = cel(box(-72, -316, 72, -204, 14), look.main, inside=stroke("M-60,-298 L60,-298", WHITE, 9, 0.5), depth=14)
    return shaft(-210, STEEL, 90) + head + face.paired() + cel(BOLT, "#fff06a", depth=4).at(0, -260, scale=0.62)


def scythe(look):
    edge = "M0,-346 Q130,-380 176,-220"
    reaper = cel(f"{edge} C210,-400 90,-470 -10,-420 Z", "#5a3c86", "#b060c8", stroke(edge, "#ffd6f4", 22), 0)
    return (shaft(-420, "#3a2850") + reaper + cel("M-8,-410 L-66,-392 L-8,-364 Z", "#5a3c86", depth=4)
            + jewel(0, -386, 17, look.accent) + bow(look.accent, 0.6).at(0, -320)).at(turn=-10)


def spear(look):
    wings = stack(feather(WHITE).at(8, -300, turn, size) for turn, size in ((84, 0.4), (52, 0.55))).paired()
    point = cel(symmetric("M0,-490 Q14,-420 36,-372 L12,-316 L0,-316"), "#eef6ff", "#9cc8ff",
                fill(box(0, -500, 40, -300), "#5a64a8", 0.25), 0)
    return glow(0, -400, 90, "#fff2a8", 0.6, 130) + shaft(-310, STEEL) + wings + point + jewel(0, -312, 14, look.accent)


def longbow(look):
    limb = cel(taper("0,0 20,-100 -70,-150 -56,-222", 24, 26, 16, 8), WOOD, depth=5) + gem(-56, -222, 8, GOLD)
    limb += leaf(look.accent).at(0, -70, 50, 0.42) + cord("M-11,-36 L13,-34", GOLD, 6)
    return stroke("M-58,-208 L-58,208", "#fff6dc", 3.5) + limb + limb.at(turn=180, flip=True)


def pistol(look):
    barrel = cel("M-10,-40 L-10,-150 Q-12,-176 -26,-192 L32,-192 Q18,-176 16,-150 L16,-40 Z", GOLD, depth=7)
    stock = cel("M-14,-110 L24,-110 L24,-30 Q50,0 58,30 Q30,56 12,30 Q-16,0 -14,-40 Z", LEATHER, depth=6)
    return (barrel + stock + cord("M-12,-50 L-30,-38", STEEL, 6) + cord("M-12,-100 L24,-100", STEEL, 6)
            + cel(oval(3, -192, 30, 8), shade(shade(GOLD)), depth=0)).at(turn=22)


def fire_staff(look):
    crook = cel(taper("0,-190 -110,-250 -50,-420 50,-340", 20, 30, 24, 6), WOOD, depth=6)
    return (glow(0, -290, 110, "#ffb23c") + shaft(-200, WOOD) + crook + flame("#ff7a3c").at(4, -280, scale=0.66)
            + bow(look.accent, 0.55).at(0, -190))


def sun_staff(look):
    rays = cel("M-11,-46 L0,-80 L11,-46 Z", GOLD, depth=2, line=3.5).around(8)
    sun = glow(0, 0, 120, "#fff2a8") + rays + cord(oval(0, 0, 46), GOLD, 9) + gem(0, 0, 26, look.accent)
    return shaft(-240, WHITE) + sun.at(0, -286) + bow(look.main, 0.6).at(0, -212)


def ice_staff(look):
    side = crystal(15, 70, "#8fdcff").at(8, -250, 42)
    return (glow(0, -320, 120, "#c8f0ff") + shaft(-250, "#cfe4ff") + side.paired()
            + crystal(30, 160, "#6fc8ff").at(0, -250) + gem(0, -250, 15, look.accent) + sparkle(26, -380, 22))


def moon_staff(look):
    moon = cel(crescent(76), "#fff0b0", GOLD, depth=7).at(turn=-24) + gem(14, -12, 27, look.accent)
    return shaft(-260, "#e8e0ff") + (glow(0, 0, 140, "#d8c8ff") + moon + sparkle(58, -62, 22)).at(0, -326)


def herb_staff(look):
    sprigs = stack(leaf("#6fc95f").at(0, -170, turn, 0.7) for turn in (-62, 62, -24, 24))
    return (shaft(-180, WOOD, 120) + sprigs + blossom("#ffb0c8").at(0, -226, scale=1.3) + blossom(WHITE).at(34, -188)
            + bow(look.accent, 0.5).at(0, -152))


def brush(look):
    """A painter's brush as long as a staff, its tip soaked in ink."""
    joints = stack(stroke(f"M-8,{y} L8,{y}", shade("#dcc488"), 5) for y in (-110, -10, 90))
    tuft = cel("M-22,-196 C-30,-250 -12,-300 0,-342 C12,-300 30,-250 22,-196 Z", "#f6eedc", depth=6,
               inside=fill("M-30,-262 C-16,-296 -6,-318 0,-342 C6,-318 16,-296 30,-262 Z", look.second))
    ferrule = cel(box(-17, -204, 17, -168, 6), look.accent, depth=3, line=3.5)
    tassel = cord("M0,160 L0,196", look.accent, 5) + cel("M-10,192 L10,192 L18,246 L-18,246 Z", look.accent, depth=3)
    return cord("M0,-170 L0,164", "#dcc488", 15) + joints + tassel + ferrule + tuft + sparkle(-30, -300, 20)


def fan(look):
    rim = [polar(turn, 170) for turn in range(-60, 61, 10)]
    ribs = stack(stroke(f"M0,0 L{x:.1f},{y:.1f}", shade(GOLD), 2.5, 0.7) for x, y in rim[::2])
    paper = stroke(oval(0, 0, 170), look.main, 44) + fill(oval(0, -104, 24), look.main) + fill(oval(0, 0, 58), GOLD)
    return cel(polygon([(0, 14), *rim]), "#fff6e6", inside=paper + ribs, depth=4).at(turn=14)


def kite_shield(look):
    outline = symmetric("M0,-92 Q36,-70 72,-74 C78,10 50,70 0,104")
    field = fill(box(0, -100, 80, 110), NIGHT, 0.16) + stroke(outline, GOLD, 22) + shine(-36, -34, 8, 24, 10, 0.45)
    return cel(outline, look.main, inside=field, depth=0) + cel(star(0, -4, 44, 4, 0.36), GOLD, depth=4, line=3.5)


def round_shield(look):
    planks = fill("M0,0 L0,-90 L90,-90 L90,0 L-90,0 L-90,90 L0,90 Z", look.accent)
    planks += stroke("M-40,-90 L-40,90 M0,-90 L0,90 M40,-90 L40,90", NIGHT, 2.5, 0.35)
    return (cel(oval(0, 0, 78), "#f2e2c0", inside=planks) + cord(oval(0, 0, 76), "#aab6cc", 9)
            + gem(0, 0, 22, "#aab6cc"))


def spellbook(look):
    cover = cel(box(-44, -58, 44, 54, 7), look.accent, inside=stroke(box(-33, -47, 33, 43, 4), GOLD, 3.5))
    return (cel(box(-38, -52, 52, 60, 7), "#fff6dc", depth=4) + cover + cel(star(0, -2, 22), GOLD, depth=2, line=3)).at(
        -6, -34, -14)


def flask(look):
    outline = symmetric("M0,-112 L14,-112 L14,-84 C62,-64 54,6 0,6")
    brew = fill(f"M-60,20 {scallops('-60,-52 60,-52', 3, 8)} L60,20 Z", ("#7ff0d0", "#2fb4d8"))
    brew += shine(-22, -48, 6, 16, 24) + shine(14, -22, 6, 6) + shine(24, -38, 4, 4)
    return (cel(box(-11, -130, 11, -106, 4), WOOD, depth=3) + cel(outline, "#eaf8ff", inside=brew, depth=5)).at(0, -8)


def foxfire(look):
    return (glow(0, 0, 90, "#8fd8ff") + flame("#5ab8ff").at(scale=0.6)).at(-26, -84)


def moon_orb(look):
    ring = stroke(oval(0, 0, 54, 14), GOLD, 4).at(turn=-20)
    return (glow(0, 0, 84, light(look.accent)) + gem(0, 0, 32, look.accent) + ring).at(-24, -72)
