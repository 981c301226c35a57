"""The spirits: sitting beasts, birds, and a few shapes of their own."""

from . import publish
from .clothes import bat_wing, brush_tail, feathered_wing, scaled_tail
from .creatures import IVORY, add_face, beak, creature, crown, paw, spots
from .draw import (BOLT, DROP, FLAME, GOLD, LEATHER, NIGHT, NOTHING, STEEL, WHITE, blossom, bow, box, cel, cord,
                   crystal, fill, flame, gem, glow, ink, jewel, leaf, lobed, oval, polar, polygon, scallops, shade,
                   shine, sparkle, spell, stack, star, stroke, symmetric, taper)
from .faces import LASH, cute_face
from .headgear import feather, horn, pointed_ear

SIZE = 0.85
ROUND_HEAD = symmetric("M0,-150 C110,-150 176,-80 184,20 C190,110 110,146 0,146")
TUFTED_HEAD = symmetric("M0,-148 C100,-148 160,-90 176,-4 L214,34 L186,48 L206,84 L164,90 C130,134 60,146 0,146")
NOSE = fill("M-13,22 Q0,17 13,22 Q8,36 0,37 Q-8,36 -13,22 Z", LASH)


def beast(element, fur, belly, iris, ear, tail, head=ROUND_HEAD, markings=NOTHING, collar=NOTHING, mane=NOTHING,
          hat=NOTHING, wing=None, paws=None, skin=None):
    """Sits facing the viewer. Markings, mane and hat are drawn around the centre of the head."""
    figure = creature(element, -400, 240, SIZE)
    figure.bone("head", "body", 0, -390, -4, sway=2.5, lag=0.15, strike=(-8, 8))
    if wing:
        figure.pair("wing", "body", wing, 80, -190, sway=7, lag=0.1, beats=2)
    figure.limb("tail", "body", tail.at(flip=True), -80, -70, sway=7, lag=0.25)
    haunch = cel(oval(104, -76, 62, 70), fur, depth=13) + paw(paws or fur).at(130, -28, -8)
    trunk = cel(symmetric("M0,-290 L80,-280 C130,-190 140,-20 60,-14 L0,-14"), fur, depth=16,
                inside=fill(oval(4, -130, 72, 110), belly) + fill(oval(0, -270, 130, 60), NIGHT, 0.18))
    shin = "M20,-140 Q22,-70 14,-30 L80,-30 Q78,-100 92,-160"
    foreleg = (fill(shin, [(fur, 0), fur, fur, paws or fur]) + stroke(shin, ink(fur))
               + paw(paws or fur, 40, 28).at(46, -26))
    figure.part("trunk", "body", haunch.paired() + trunk + foreleg.paired())
    figure.part("mane", "head", mane)
    figure.part("collar", "body", collar.at(0, -234))
    figure.pair("ear", "head", ear, 104, -104, 10, sway=4, lag=0.3)
    figure.part("head", "head", cel(head, skin or fur, inside=markings + shine(-84, -96, 34, 12, alpha=0.4), depth=15))
    add_face(figure, cute_face(iris, extra=NOSE), 10, 26, 1.12, bone="head")
    figure.part("hat", "head", hat)
    return figure


def muzzle(colour):
    return fill(oval(10, 84, 74, 50), colour)


def round_ear(colour, inner):
    return cel(oval(20, -26, 58), colour, inside=fill(oval(18, -20, 32), inner))


def neckerchief(colour):
    return cel("M-104,-26 L104,-26 Q84,36 4,78 Q-84,36 -104,-26 Z", colour,
               inside=spots(WHITE, (-40, 16, 7), (4, 44, 7),
                                                                                       (46, 16, 7)))


def belled_collar(colour):
    return cord("M-92,-14 Q0,36 92,-14", colour, 20) + gem(2, 32, 25, GOLD) + stroke("M2,38 L2,55", LASH, 4)


def leo():
    tail = cord("M0,0 C110,20 150,-50 140,-130", "#ffcc68", 20) + flame("#f08838").at(142, -160, scale=0.7)
    mane = cel(lobed(0, -6, 226, 196, 13, 1.3, 0.9), "#f08838", "#e06830", depth=18)
    return beast("light", "#ffcc68", IVORY, "#d88820", round_ear("#ffcc68", "#f09868"), tail, markings=muzzle(IVORY),
                 mane=mane, hat=crown("#e84848").at(8, -140, 6, 0.7))


def woolly():
    fleece = cel(lobed(0, -112, 138, 62, 9, 1.4), WHITE, depth=12) + cel(star(96, -110, 30), GOLD, depth=3)
    curl = cel(taper("0,0 130,-70 150,130 36,70", 70, 66, 36, 12), "#f8d078", depth=10,
               inside=stroke("M50,-50 L44,20 M110,-10 L60,26 M120,60 L70,44", shade(shade("#f8d078")), 4))
    return beast("light", WHITE, "#f4f0ff", "#68a8f0", NOTHING, cel(lobed(70, -20, 56, 52, 7, 1.35), WHITE),
                 mane=cel(lobed(0, 10, 208, 176, 14, 1.22), WHITE, "#e4e8ff", depth=16), skin="#ffe4d0", paws="#c8a8a0",
                 hat=curl.at(130, -84).paired() + fleece, collar=belled_collar("#78b8f8").at(0, 34))


def noir():
    tail = cord("M0,0 C170,30 90,-150 180,-200", "#504878", 36) + bow("#f05848", 0.8).at(128, -120, 20)
    return beast("dark", "#504878", "#6c6498", "#ffd030", pointed_ear("#504878", "#c888c8"), tail, TUFTED_HEAD,
                 fill(oval(10, 60, 150, 84), "#8078b0") + sparkle(8, -72, 40, "#d8b0ff"),
                 belled_collar("#f05848"), paws="#e8e4f8")


def ponta():
    stripes = stack(stroke(f"M{x},-260 Q{x + 80},-120 {x + 130},0", "#584038", 30) for x in (-20, 60))
    tail = cel(taper("0,0 130,10 190,-80 170,-200", 40, 170, 190, 20), "#b08860", inside=stripes, depth=14)
    mask = fill(oval(0, 0, 76, 58), "#80604c").at(92, 44, 22).paired().at(10, 0) + muzzle(IVORY).at(0, 14)
    return beast("steel", "#b08860", IVORY, "#e0a040", round_ear("#584038", "#b08860").at(scale=0.85), tail,
                 TUFTED_HEAD,
                 mask, neckerchief("#38a8a0"), hat=leaf("#6fc95f").at(-30, -126, 52, 1.15), paws="#584038")


def bibblet():
    ear = cel("M-44,20 C-80,-90 -50,-230 6,-250 C60,-210 56,-80 24,24 Z", "#f4faff",
              inside=fill("M-22,10 C-44,-80 -30,-180 2,-204 C30,-170 26,-70 6,12 Z", "#ffc0d4")).at(-20, -10)
    return beast("water", "#f4faff", "#dcf0ff", "#38a8e8", ear, cel(lobed(84, -10, 46, 44, 7, 1.35), "#bce4ff"),
                 markings=cel(DROP, "#68d0f8", depth=6).at(8, -70, scale=0.5), collar=bow("#58b8e8", 1.4).at(0, 4),
                 hat=blossom("#ffb0c8").at(136, -90, scale=1.3))


def bruno():
    cap = cel("M-104,-108 C-100,-230 100,-230 104,-108 Q0,-140 -104,-108 Z", "#aab6cc", inside=shine(-44, -166, 26, 9))
    return beast("steel", "#a87048", "#ecd0a0", "#885028", round_ear("#a87048", "#ecd0a0").at(16, 6), NOTHING,
                 markings=muzzle("#ecd0a0"), collar=neckerchief("#d04838"),
                 hat=cap + cord("M-104,-108 Q0,-140 104,-108", "#c98f4a", 18) + gem(0, -204, 14, GOLD))


def kohaku():
    paint = (fill(taper("112,70 150,62 184,44", 14, 12, 0), "#e84040")
             + fill(oval(52, -44, 18, 11), "#e84040")).paired()
    tails = stack(brush_tail("#fffaf0", "#ff8858").at(turn=turn, scale=0.92) for turn in (-28, 10))
    return beast("fire", "#fffaf0", "#ffecd8", "#f08820", pointed_ear("#fffaf0", "#f87868", "#e84040").at(scale=1.3),
                 tails, TUFTED_HEAD, paint.at(8, 0) + fill(FLAME, "#e84040").at(8, -84, scale=0.36),
                 belled_collar("#e84040"), paws="#f8b098")


def cinder():
    crest = stack(cel("M-24,0 L0,-60 L24,0 Z", GOLD, depth=4).at(x, -140 + abs(x) / 5, x / 3, 1 - abs(x) / 140)
                  for x in (-44, 44, 0))
    return beast("fire", "#f06050", "#ffe0a0", "#ffb020", horn("0,10 50,-20 30,-80 66,-130", 60, "#e8cfa0", IVORY),
                 scaled_tail("#f06050", GOLD).at(0, -40), mane=crest, wing=bat_wing("#b83848", "#ffa858", 0.85),
                 markings=muzzle("#ffe0a0") + spots("#c84048", (-20, -84, 15), (24, -100, 11), (36, -66, 9)),
                 collar=jewel(2, 40, 18, "#ff8a2c"))


def bird(element, plumage, breast, iris, wing, mask, crest=NOTHING, tail=NOTHING, trinket=NOTHING, hover=0):
    figure = creature(element, -320, 250, SIZE, hover)
    figure.limb("tail", "body", tail, -60, -90, sway=5, lag=0.3)
    figure.pair("wing", "body", wing, 160, -250, sway=8, lag=0.1, beats=2, strike=(-30, 20))
    figure.limb("crest", "body", crest, 0, -470, sway=3, lag=0.2)
    down = stack(stroke("M-15,0 Q0,18 15,0", shade(breast), 5).at(x + 8, y)
                 for x, y in ((-56, -140), (0, -130), (56, -140), (-28, -92), (28, -92)))
    egg = cel(symmetric("M0,-490 C130,-490 196,-390 202,-240 C210,-80 130,-18 0,-18"), plumage, depth=20,
              inside=fill(oval(8, -110, 140, 130), breast) + down + mask + shine(-96, -428, 34, 11, -36, 0.4))
    figure.part("trunk", "body", egg + paw("#ffb238", 48, 22).at(70, -20).paired() + trinket)
    add_face(figure, cute_face(iris, None, extra=beak().at(0, 38)), 10, -322)
    return figure


def hoot():
    discs = cel(oval(78, 0, 88, 92), IVORY, depth=6).paired().at(10, -316)
    wing = cel(f"M-10,-30 {scallops('10,170 70,150 106,90', 3, 26)} Q90,0 -10,-30 Z", "#886040")
    tufts = stack(feather("#886040").at(104, 50, turn, size) for turn, size in ((56, 0.7), (28, 0.95))).paired()
    spectacles = stroke(oval(78, 4, 58), GOLD, 7).paired().at(10, -320) + stroke("M-10,-324 Q10,-338 30,-324", GOLD, 7)
    return bird("leaf", "#b08858", "#f4e0b8", "#58c060", wing, discs, tufts + leaf("#6fc95f").at(0, 0, 16),
                trinket=spectacles)


def pebble():
    mask = fill(oval(72, 0, 84, 104), WHITE).paired().at(10, -296)
    flipper = cel(taper("0,-10 70,40 96,160", 70, 100, 10), "#4868b0")
    ice = stack(crystal(24, height, "#8fdcff").at(x, 10, x / 2) for x, height in ((-44, 90), (44, 90), (0, 134)))
    return bird("ice", "#4868b0", WHITE, "#48a8e8", flipper, mask, ice, trinket=bow("#e84858", 1.25).at(10, -200))


def sol():
    plumes = stack(feather("#ffd048", "#f05838").at(0, 10, turn, size)
                   for turn, size in ((-36, 0.9), (36, 0.9), (0, 1.2)))
    train = stack(feather("#ffd048", "#f05838").at(0, 0, turn, 1.7) for turn in (-116, -92, -68))
    return bird("light", "#ffc848", "#fff4c8", "#e85830", feathered_wing("#ffd860", "#f87038", 0.72).at(-30, 40),
                fill(oval(10, -290, 150, 96), "#fff4c8"), plumes, train, jewel(10, -420, 17, "#f04838"), hover=70)


def ember():
    figure = creature("fire", -190, 240, SIZE, 70)
    figure.part("glow", "body", glow(0, -230, 340, "#ffb23c", 0.5), detail=0.3)
    figure.pair("spark", "body", flame("#ff9838").at(scale=0.6), 260, -160, 14, sway=10, bob=14, lag=0.3,
                strike=(-40, 30))
    core = fill(FLAME, "#ffc850").at(0, -142, scale=2.7) + fill(oval(6, -130, 132, 104), "#fff4c0")
    outline = ("M20,-560 C44,-440 150,-410 160,-300 Q196,-330 196,-386 C300,-200 200,0 0,0 C-200,0 -284,-180 -184,-350 "
               "Q-170,-300 -134,-284 C-160,-410 -50,-460 20,-560 Z")
    figure.part("trunk", "body", cel(outline, "#ff6838", "#ff9038", core, 14))
    add_face(figure, cute_face("#e86820", "laugh"), 8, -170)
    return figure


def sprig():
    figure = creature("leaf", -220, 240, SIZE)
    for index, (turn, size) in enumerate(((-52, 2), (48, 2.1), (-4, 2.5))):
        figure.limb(f"leaf_{index}", "body", leaf("#6fcf58").at(scale=size), 0, -390, turn, sway=5, lag=index * 0.2)
    figure.pair("arm", "body", cel(taper("0,0 50,0 84,-50", 56, 50, 24), "#fff0cc"), 170, -170, sway=12,
                strike=(-40, 30))
    bulb = cel(symmetric("M0,-430 C40,-380 196,-360 196,-200 C196,-80 110,-30 0,-30"), "#d8f0a0", "#fff0cc", depth=18,
               inside=fill(oval(0, -160, 220, 170), "#fff4dc", 0.8) + shine(-100, -300, 30, 11, -40))
    figure.part("trunk", "body", paw("#e8cc98").at(70, -30).paired() + bulb
                + blossom("#ff98b8").at(92, -356, scale=1.6))
    add_face(figure, cute_face("#58a838", "smile"), 8, -200)
    return figure


def twinkle():
    figure = creature("light", -250, 240, SIZE, 80)
    trail = stack(fill(taper(f"0,{y} -160,{y + 110} -330,{y + 40}", 50, 50, 0), colour, 0.9)
                  for y, colour in ((-20, "#ff9cc8"), (22, "#9ce8ff"), (64, "#c8a8ff")))
    figure.limb("trail", "body", trail, -10, -190, sway=5, lag=0.3)
    figure.part("glow", "body", glow(0, -250, 340, "#fff2a8", 0.6), detail=0.3)
    arms = (f"C{spell(polar(turn + 8, 310), polar(turn + 24, 310), polar(turn + 52, 150))} "
            f"L{spell(polar(turn + 52, 150))}" for turn in range(-16, 344, 72))
    outline = f"M{spell(polar(-36, 150))} {' '.join(arms)} Z"
    figure.part("trunk", "body", cel(outline, "#ffe870", "#ffc848", shine(-24, -180, 11, 30, 20), 18).at(0, -250)
                + bow("#78b8f8", 1.2).at(84, -390, 32))
    add_face(figure, cute_face("#f0a020", "laugh", 70), 4, -256, 0.92)
    return figure


def bastion():
    figure = creature("steel", -270, 270, SIZE, face_x=60)
    green = "#98d890"
    banner = cord("M0,0 L0,-130", LEATHER, 7) + cel("M4,-130 Q50,-140 96,-104 Q50,-96 4,-76 Z", "#e84848", depth=4)
    figure.limb("flag", "body", banner, -80, -480, sway=3)
    masonry = stroke("M-150,-440 L0,-440 M-150,-400 L0,-400 M-100,-440 L-100,-400 M-50,-400 L-50,-360", "#8890b0", 3)
    tower = cel("M-140,-330 L-136,-456 L-152,-466 L-152,-516 L-120,-516 L-120,-494 L-96,-494 L-96,-516 L-64,-516 "
                "L-64,-494 L-40,-494 L-40,-516 L-8,-516 L-8,-466 L-24,-456 L-20,-330 Z", STEEL, inside=masonry,
                depth=16)
    hexagon = cel(polygon([polar(turn, 66) for turn in range(30, 390, 60)]), "#78a8f0", depth=8)
    plates = stack(hexagon.at(x, y) for x, y in ((-70, -220), (-182, -156), (42, -156), (-182, -286), (42, -286),
                                                 (-70, -350), (-70, -92)))
    shell = cel("M-290,-90 C-300,-470 160,-470 150,-90 Z", "#3c6cd8", inside=plates, depth=18)
    feet = stack(cel(box(x - 46, -110, x + 46, 0, 36), green) for x in (-200, 70))
    figure.part("trunk", "body", feet + tower + shell + cord("M-292,-92 Q-70,-50 150,-92", GOLD, 26))
    figure.limb("head", "body", cel(oval(0, 0, 150, 132), green, inside=shine(-60, -84, 30, 10), depth=14), 150, -230,
                sway=3, lag=0.2, strike=(-10, 12))
    add_face(figure, cute_face("#388858", "smile"), 14, 4, 0.82, "head")
    return figure


def cog():
    figure = creature("thunder", -370, 240, SIZE)
    brass = "#f0c060"
    key = cord("M0,0 L-80,0", STEEL, 16) + cord(oval(-104, -34, 26, 30) + oval(-104, 34, 26, 30), STEEL, 14)
    figure.limb("key", "body", key, -110, -170, sway=10)
    figure.limb("aerial", "body", cord("M0,0 L0,-70", STEEL, 9) + glow(0, -96, 80, "#fff06a")
                + gem(0, -96, 26, "#ffe23c"),
                0, -500, sway=9, lag=0.3)
    arm = cord("M0,0 Q60,10 80,-30", STEEL, 22) + cord("M70,-96 C30,-30 130,-10 126,-80", brass, 18)
    figure.pair("arm", "body", arm, 100, -170, 20, sway=10, strike=(-40, 30))
    dial = cel(oval(0, -136, 50), "#383c88", depth=4) + fill(BOLT, "#ffe23c").at(0, -136, scale=0.5)
    head = cel(box(-180, -510, 180, -230, 84), brass, inside=shine(-110, -478, 34, 9, -20), depth=16)
    figure.part("trunk", "body", cel(box(24, -70, 116, 0, 28), "#8890b8").paired()
                + cel(box(-112, -250, 112, -48, 50), brass, depth=16) + dial
                + cel(box(160, -420, 210, -320, 20), "#8890b8").paired() + head
                + cel(box(-140, -456, 152, -268, 60), "#d8fff8", "#a8ecf0", depth=-8))
    add_face(figure, cute_face("#28b8c8", "smile", 72), 6, -376, 0.92)
    return figure


def akari():
    figure = creature("fire", -290, 250, SIZE, 90)
    figure.part("glow", "body", glow(0, -280, 350, "#ffb860", 0.55), detail=0.3)
    figure.pair("wisp", "body", flame("#78c8ff").at(scale=0.62), 266, -300, sway=8, bob=18, lag=0.3, strike=(-30, 30))
    tassel = cord("M0,0 L0,40", GOLD, 6) + cel("M-12,36 L12,36 L28,116 L-28,116 Z", "#e84040") + gem(0, 36, 14, GOLD)
    figure.limb("tassel", "body", tassel, 0, -60, sway=12, lag=0.2)
    ribs = stack(stroke(f"M-220,{y} Q0,{y + 46} 220,{y}", "#d85838", 3.5, 0.45) for y in range(-480, -100, 46))
    paper = cel(symmetric("M0,-480 L110,-480 C230,-420 230,-150 110,-90 L0,-90"), "#f86848", depth=16,
                inside=glow(6, -280, 260, "#fff0b0", 1) + glow(6, -280, 200, "#fff8d8", 0.9) + ribs)
    caps = stack(cel(box(-118, y, 118, y + 46, 14), "#483050", inside=stroke(f"M-120,{y + 23} L120,{y + 23}", GOLD, 5))
                 for y in (-510, -104))
    figure.part("trunk", "body", cord("M-60,-500 C-60,-600 60,-600 60,-500", GOLD, 10) + paper + caps)
    add_face(figure, cute_face("#e85830", "fang"), 8, -300)
    return figure


def marina():
    figure = creature("water", -370, 250, SIZE, 50)
    for index, x in enumerate((-140, 140, -72, 72, 0)):
        bend = 60 if index % 2 else -60
        ribbon = cel(taper(f"0,0 {bend},90 {-bend},170 {bend * 0.5},{260 - abs(x) * 0.3}", 50, 54, 34, 6),
                     "#ffb8e0" if index < 2 else "#a8e0ff", "#d8c0ff")
        figure.limb(f"tentacle_{index}", "body", ribbon, x, -250, -x / 10, sway=8, lag=index * 0.17)
    frill = cel(f"M-200,-290 {scallops('-224,-256 0,-196 224,-256', 8, 34)} L200,-290 Z", "#ffc8e8")
    bell = cel("M-212,-280 C-240,-640 240,-640 212,-280 Q0,-210 -212,-280 Z", "#78d0f8", "#d0f4ff", depth=16,
               inside=shine(-110, -470, 44, 16, -42) + spots("#e8faff", (70, -490, 20), (124, -452, 12), (20, -516, 9)))
    figure.part("trunk", "body", frill + bell + cel(star(0, 0, 52), "#ff8878", depth=5).at(150, -490, 20)
                + gem(100, -528, 14, WHITE))
    add_face(figure, cute_face("#2888d8", "smile"), 8, -366)
    return figure


def murmur():
    figure = creature("dark", -330, 250, SIZE, 70)
    figure.pair("wisp", "body", glow(0, 0, 80, "#c890ff") + flame("#b078f8").at(scale=0.5), 262, -430, bob=18, sway=6,
                lag=0.3)
    sheet = cel("M0,-510 C140,-510 196,-400 190,-270 C184,-90 60,10 -130,-6 Q-230,-20 -262,-96 Q-190,-70 -170,-130 "
                "C-220,-300 -200,-510 0,-510 Z", WHITE, "#d0c0f8", depth=20)
    hat = (cel(oval(0, 0, 108, 24), "#483068") + cel("M-62,-4 L-74,-116 Q0,-136 74,-116 L62,-4 Q0,12 -62,-4 Z",
                                                     "#483068",
           inside=stroke("M-70,-28 Q0,-10 70,-28", "#e83868", 24))).at(-56, -496, -16)
    figure.part("trunk", "body", sheet + hat + bow("#e83868", 1.1).at(14, -196))
    figure.pair("arm", "body", cel(taper("0,0 50,-4 76,44", 64, 64, 16), "#f4f0ff"), 150, -220, sway=10,
                strike=(-50, 20))
    add_face(figure, cute_face("#9858e8", "small"), 12, -334)
    return figure


def nebula():
    figure = creature("water", -230, 250, SIZE, 110, face_x=70)
    fluke = cel("M0,0 C10,-70 70,-110 124,-96 C110,-30 60,0 0,14 Z", "#6868d8", "#a888f8").paired()
    figure.limb("tail", "body", fluke.at(scale=0.86), -262, -356, -20, sway=9, lag=0.25)
    spray = stack(fill(taper(f"0,0 {x * 0.1},-130 {x},-150 {x * 1.3},-70", 6, 30, 26, 0), "#b8ecff") for x in (-80, 80))
    figure.limb("spout", "body", spray + glow(0, -170, 90, "#fff2a8") + cel(star(0, -170, 46), GOLD, depth=5), 70, -410,
                sway=4, lag=0.2)
    belly = cel("M-260,-120 Q40,-70 310,-170 L310,30 L-260,30 Z", "#e8e4ff", depth=0, inside=stack(
        stroke(f"M{x},-140 Q{x},-40 {x - 70},10", "#b8b0e8", 4) for x in range(-60, 280, 56)))
    sky = stroke("M-170,-230 L-110,-290 L-40,-350 L40,-366", "#d8d0ff", 2.5) + glow(-90, -230, 150, "#f098f0", 0.5)
    sky += stack(sparkle(x, y, r, "#fff4c0") for x, y, r in ((-170, -230, 15), (-110, -290, 21), (-40, -350, 13),
                                                              (40, -366, 17), (190, -346, 11), (-110, -180, 9)))
    outline = ("M60,-424 C220,-424 296,-320 290,-200 C284,-60 160,0 10,0 C-190,0 -310,-150 -284,-362 L-244,-370 "
               "Q-230,-280 -176,-290 C-130,-370 -50,-424 60,-424 Z")
    figure.part("trunk", "body", cel(outline, "#5858c8", "#78a0f0", sky + belly, 18))
    figure.limb("fin", "body", cel(taper("0,0 -30,60 -110,90", 70, 100, 6), "#7880e8"), -70, -120, sway=12,
                strike=(30, -20))
    add_face(figure, cute_face("#58d8f8", "laugh"), 110, -240)
    return figure


# Lark's menagerie.


def nib():
    quills = cel(star(0, -30, 262, 22, 0.8), "#7a5a48", "#5a4038", depth=16)
    acorn = cel(oval(0, 10, 40, 46), "#c88a48", depth=5) + cel("M-44,-6 Q0,-52 44,-6 Q0,8 -44,-6 Z", "#8a6040",
                                                                 depth=3)
    return beast("leaf", "#a88468", "#f4e2c4", "#503828", round_ear("#a88468", "#f0c0a8").at(scale=0.7),
                 cel(lobed(70, -20, 40, 36, 6, 0.8), "#7a5a48"), markings=muzzle("#f4e2c4"), mane=quills,
                 hat=acorn.at(60, -150, 18) + leaf("#6fc95f").at(40, -190, -40, 0.8), skin="#f0d8bc",
                 paws="#6a4c40")


def pipit():
    wing = cel(f"M-10,-30 {scallops('10,160 64,140 96,80', 3, 22)} Q84,0 -10,-30 Z", "#8a6448",
               inside=stroke("M20,40 Q50,60 70,110", "#f4e8d8", 6, 0.7))
    cap = cel(symmetric("M0,-500 C90,-500 150,-450 170,-390 Q0,-420 0,-420"), "#6a4c3c", depth=5)
    return bird("steel", "#c0987a", "#f6ecdc", "#3a2a28", wing, cap,
                feather("#6a4c3c").at(10, 10, -20, 0.6), trinket=neckerchief("#6fa8ff").at(10, -230, scale=0.8))


def tansy():
    ear = cel(oval(20, -34, 42, 78), "#d89860", inside=fill(oval(20, -28, 24, 56), "#f8c8b0"))
    flowers = stack(blossom(colour).at(x, y, scale=1.1) for x, y, colour in
                    ((-120, -124, "#ffb0c8"), (-60, -158, WHITE), (0, -166, "#fff090"), (60, -158, WHITE),
                     (120, -124, "#ffb0c8")))
    nubs = cel("M-10,0 Q-14,-40 0,-54 Q14,-40 10,0 Z", "#b07848", depth=3).at(70, -140, 16).paired()
    return beast("leaf", "#d89860", IVORY, "#5a3828", ear, cel(lobed(60, -20, 36, 40, 6, 1.3), IVORY),
                 markings=muzzle(IVORY) + spots(IVORY, (-96, -60, 12), (-60, -94, 9), (90, -70, 11), (56, -100, 8)),
                 hat=nubs + flowers, paws="#8a5838")


def puck():
    tip = fill(FLAME, "#ffe070").at(-2, -60, scale=0.4)
    return beast("fire", "#f08838", "#fff0e0", "#e0a020", pointed_ear("#f08838", "#fff0e0", "#503030"),
                 brush_tail("#f08838", WHITE), TUFTED_HEAD, muzzle("#fff0e0").at(0, 10) + tip,
                 neckerchief("#38a8a0"), paws="#503030")


def paddle():
    wing = cel(taper("0,-20 60,40 80,130", 60, 70, 10), "#ffd860", depth=5)
    tuft = stack(feather("#ffd860").at(0, 0, turn, 0.5) for turn in (-20, 20))
    hat = cel("M-70,0 C-70,-70 70,-70 70,0 Z", WHITE, inside=cord("M-70,-4 L70,-4", "#3878c8", 16), depth=5)
    return bird("water", "#ffe070", "#fff6c8", "#34344c", wing, fill(oval(10, -300, 120, 70), "#fff6c8", 0.6), tuft,
                trinket=hat.at(80, -470, 18) + bow("#3878c8", 0.9).at(10, -210))


def grizzle():
    stripe = fill(taper("0,-150 0,-90 6,-20 10,40", 56, 64, 40, 18), WHITE)
    mask = fill(taper("-40,-80 -80,-20 -120,40", 40, 60, 30), "#2e2a3a").paired().at(10, 0)
    lamp = cord("M-100,-120 Q0,-160 100,-120", "#584838", 16) + gem(0, -150, 22, "#ffe070") + glow(0, -150, 60,
                                                                                                  "#fff2a8")
    return beast("dark", "#7a7488", "#ece8f4", "#f0c040", round_ear("#3a3448", "#8a8498"),
                 cel(lobed(70, -20, 56, 46, 7, 1.3), "#5a5468"), markings=mask + stripe + muzzle("#ece8f4"),
                 collar=belled_collar("#a868f0"), hat=lamp, paws="#3a3448")


def skye():
    plumes = stack(feather(colour).at(0, 10, turn, size)
                   for turn, size, colour in ((-30, 0.9, "#ffe23c"), (30, 0.9, "#f05848"), (0, 1.2, "#38b8e8")))
    train = stack(feather("#38b8e8", "#2868c8").at(0, 0, turn, 1.4) for turn in (-110, -90, -70))
    return bird("thunder", "#38b8e8", "#ffe23c", "#303040", feathered_wing("#48c8f0", "#f05848", 0.6).at(-30, 40),
                fill(oval(10, -300, 140, 90), "#fff4a8"), plumes, train,
                cel(BOLT, "#ffe23c", depth=4).at(10, -170, scale=0.5), hover=40)


def ermin():
    ice = stack(crystal(18, height, "#8fdcff").at(x, 0, x / 2) for x, height in ((-34, 64), (34, 64), (0, 96)))
    return beast("ice", WHITE, "#eef8ff", "#282838", round_ear(WHITE, "#ffd0e0").at(scale=0.8),
                 brush_tail(WHITE, "#303040"), TUFTED_HEAD, muzzle("#eef8ff") + sparkle(-70, -70, 22, "#9fe3ff"),
                 bow("#68d8f8", 1.2).at(0, 4), hat=ice.at(0, -140), paws="#dfeeff")


def aurum():
    plumes = stack(feather("#ffd048", WHITE).at(0, 10, turn, size) for turn, size in ((-40, 0.9), (40, 0.9), (0, 1.2)))
    tail = cord("M0,0 C-60,40 -120,0 -140,-80", "#f0b848", 18) + cel(lobed(0, 0, 40, 46, 7, 1.3), "#c88a30").at(
        -140, -90)
    return bird("light", "#ffd060", "#fff4d0", "#3878e8", feathered_wing("#ffe080", WHITE, 0.7).at(-30, 40),
                fill(oval(10, -290, 150, 96), "#fff4d0"), plumes, tail,
                crown("#3878e8").at(10, -470, 0, 0.5) + jewel(10, -200, 16, "#3878e8"), hover=60)


def blot():
    """Mei's kitten, who walked through her ink."""
    splash = fill(lobed(0, 0, 60, 52, 7, 1.3), WHITE).at(-60, -40) + fill(oval(70, -90, 16), WHITE)
    tail = cord("M0,0 C120,10 150,-90 110,-170", "#34344a", 30) + fill(DROP, "#3fc4f0").at(112, -210, scale=0.4)
    return beast("water", "#34344a", "#4a4a64", "#58d0f8", pointed_ear("#34344a", "#f0a0b8"), tail, TUFTED_HEAD,
                 splash + muzzle("#ecebf4"), bow("#e04848", 1.1).at(0, 4), paws=WHITE)


FIGURES = {draw.__name__: draw for draw in (leo, ember, hoot, woolly, bastion, noir, sprig, twinkle, ponta, bibblet,
                                            bruno, cog, akari, marina, pebble, murmur, kohaku, sol, cinder, nebula, nib,
                                            pipit, tansy, puck, paddle, grizzle, skye, ermin, aurum, blot)}


def build(out):
    for model, draw in FIGURES.items():
        publish.spirit(out, model, draw())
