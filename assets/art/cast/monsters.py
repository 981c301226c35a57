"""The monsters of the five regions, and their lords."""

from . import publish
from .clothes import bat_wing, brush_tail, cape, scaled_tail
from .creatures import IVORY, add_face, claws, creature, crown, paw, spots
from .draw import (GOLD, NIGHT, NOTHING, WHITE, blossom, box, cel, cord, crystal, fill, flame, gem, glow, leaf, light,
                   lobed, oval, points_of, polygon, scallops, shade, shine, stack, stroke, symmetric, taper)
from .faces import LASH, eye, wild_face
from .headgear import horn, pointed_ear
from .rig import BLINK, FIERCE, HURT

COMMON, LORD = 0.85, 1.2
JELLY = "M0,-380 C130,-380 190,-280 216,-170 C230,-110 276,-70 256,-30 C230,14 120,0 0,4 C-120,0 -230,14 -256,-30 " \
        "C-276,-70 -230,-110 -216,-170 C-190,-280 -130,-380 0,-380 Z"


def jelly(element, colour, iris, size, skin=NOTHING, top=NOTHING, back=NOTHING, scale=1):
    figure = creature(element, -200 * scale, 260 * scale, size)
    figure.bones["body"] = figure.bones["body"]._replace(breathe=0.05, beats=2)
    figure.part("back", "body", back)
    inside = glow(30, -50, 220, light(colour, 0.6), 0.9, 100)
    inside += spots(light(colour, 0.5), (160, -90, 18), (190, -130, 9), (-170, -70, 13))
    inside += skin + shine(-110, -290, 52, 20, -42) + shine(-166, -218, 9, 15, 14)
    body = cel(JELLY, colour, inside=inside, depth=20)
    figure.part("trunk", "body", body.at(scale=scale))
    figure.limb("top", "body", top, 0, -366 * scale, sway=5, lag=0.2, beats=2)
    add_face(figure, wild_face(iris), 30 * scale, -190 * scale, scale)
    return figure


def slime():
    return jelly("water", "#f888b8", "#f0a020", COMMON, top=leaf("#48b058").at(0, 0, 40)
                 + leaf("#88d860").at(0, 0, -34, 0.7))


def magma_slime():
    crust = cel(f"M-260,-420 {scallops('-260,-220 0,-330 260,-240', 6, 34)} L260,-420 Z", "#584050",
                inside=stroke("M-90,-380 L-60,-320 L-100,-280 M50,-390 L70,-330 L130,-300", "#ffb23c", 7))
    return jelly("fire", "#ff7030", "#ffe040", COMMON, crust, flame("#ff8838").at(0, -34, scale=1.2))


def slime_king():
    robe = cape("#d83858", "#a02848").at(30, -400, scale=2.2, squash=0.56)
    robe += cord("M0,0 L0,-300", GOLD, 16).at(330, -40, 10) + gem(384, -350, 38, "#e83858")
    return jelly("water", "#b078f0", "#f0a020", LORD, top=crown("#e83858").at(0, 14, 5, 1.5), back=robe, scale=1.3)


def shroom():
    figure = creature("leaf", -250, 260, COMMON)
    figure.pair("arm", "body", cel(taper("0,0 50,0 76,50", 46, 50, 40), IVORY)
                + paw(IVORY, 30, 28).at(78, 56), 120, -170,
                sway=10, strike=(-60, 20))
    stalk = cel(symmetric("M0,-380 L110,-380 C130,-260 190,-40 90,-26 L0,-22"), IVORY, "#f0d8a8", depth=18,
                inside=fill(oval(0, -330, 200, 56), NIGHT, 0.2))
    figure.part("trunk", "body", paw("#b88858").at(72, -30).paired() + cel(oval(0, -336, 230, 50), "#d8b088") + stalk)
    add_face(figure, wild_face("#b05828", 66, 40), 14, -200, 0.9)
    dots = spots(IVORY, (-150, -70, 44), (-20, -160, 50), (130, -84, 52), (-14, -40, 22), (236, -20, 24), (-246, 0, 20))
    cap = cel("M-266,10 C-270,-290 270,-290 266,10 Q250,36 200,20 Q0,-24 -200,20 Q-250,36 -266,10 Z", "#a858d8",
              "#8840c0", dots, 20)
    figure.limb("cap", "body", cap, 0, -336, -4, sway=3, lag=0.2, strike=(-10, 14))
    return figure


def wolf_of(element, fur, pale, iris, spines=NOTHING):
    figure = creature(element, -360, 220, COMMON, face_x=130)
    figure.limb("tail", "body", brush_tail(fur, pale).at(flip=True, scale=0.8), -180, -220, 10, sway=8, lag=0.2)

    def leg(x, colour):
        return cel(taper(f"{x},-220 {x - 30},-110 {x},-30", 120, 64, 58), colour) + paw(light(colour, 0.3), 46, 28).at(
            x + 12, -28)
    trunk = cel("M-220,-220 C-220,-350 -40,-340 100,-350 L150,-160 C60,-100 -60,-130 -130,-130 Q-220,-130 -220,-220 Z",
                fur, inside=fill(oval(0, -116, 150, 46), pale), depth=16)
    ruff = cel(lobed(96, -250, 142, 140, 11, 0.8, 0.7), pale, depth=14)
    figure.part("trunk", "body", spines + leg(-100, shade(fur)) + leg(150, shade(fur)) + leg(-170, fur) + trunk
                + leg(60, fur) + ruff)
    figure.bone("head", "body", 120, -370, sway=3, lag=0.15, strike=(-14, 12))
    figure.pair("ear", "head", pointed_ear(fur, shade(shade(fur))), 84, -92, 8, sway=3)
    skull = symmetric("M0,-132 C90,-132 140,-90 156,-20 L204,16 L166,34 L188,76 L134,84 Q80,140 0,140")
    mask = fill("M-210,50 Q-90,30 -20,50 L24,-50 L64,50 Q130,30 210,50 L210,160 L-210,160 Z", pale)
    figure.part("head", "head", cel(skull, fur, inside=mask, depth=14))
    nose = cel(symmetric("M0,28 Q22,28 24,36 Q14,56 0,58"), "#40344c", inside=shine(-7, 35, 7, 3, 0), depth=0)
    add_face(figure, wild_face(iris, 76, 50, nose), 24, 0, 0.92, "head")
    return figure


def wolf():
    return wolf_of("steel", "#887c98", "#e8e0e8", "#ffc020")


def frost_wolf():
    spines = stack(crystal(30, height, "#78d0ff").at(x, -300, turn)
                   for x, height, turn in ((-170, 110, -40), (-110, 160, -26), (-44, 190, -16)))
    return wolf_of("ice", "#90b8e8", WHITE, "#30e0f0", spines)


def hornet():
    figure = creature("thunder", -340, 210, COMMON, 90, face_x=90)
    for index, turn in enumerate((-62, -24)):
        wing = cel("M0,0 C-80,-90 -70,-260 0,-270 C70,-250 60,-90 0,0 Z", "#e8f8ff", "#a8d8f8",
                   stroke("M0,0 L-4,-220 M-2,-90 L-36,-160 M-2,-120 L28,-180", "#88b8e0", 3)).faded(0.9)
        figure.limb(f"wing_{index}", "body", wing, -40, -290, turn, sway=10, beats=12, lag=index * 0.5)
    bands = stack(stroke(f"M-130,{y} Q0,{y + 50} 130,{y}", "#483848", 34) for y in (40, 116))
    abdomen = cel("M-18,210 L0,310 L18,210 Z", IVORY) + cel(symmetric("M0,-20 C140,-20 140,170 0,240"), "#ffc830",
                                                            inside=bands + shine(-50, 40, 12, 30, 20), depth=16)
    figure.limb("abdomen", "body", abdomen, -50, -230, 36, sway=6, lag=0.2, strike=(24, -90))
    legs = stack(cord(f"M{x},-200 L{x + 40},-140 L{x + 24},-96", "#483848", 12) for x in (20, 80))
    feeler = cord("M40,-110 Q50,-200 116,-206", "#483848", 9) + gem(120, -206, 18, "#ffc830")
    head = feeler.paired() + cel(oval(0, 0, 152, 132), "#ffc830", depth=15, inside=fill(
        "M-150,-60 Q-40,-90 14,-36 Q60,-90 150,-60 L150,-150 L-150,-150 Z", "#483848")
                                 + shine(-64, -96, 28, 9, -24, 0.4))
    figure.part("trunk", "body", legs + cel(lobed(10, -240, 100, 84, 11, 1.3), IVORY) + head.at(84, -350))
    add_face(figure, wild_face("#e83838", 70, 36), 100, -338, 0.88)
    return figure


def bat():
    figure = creature("dark", -240, 230, COMMON, 170)
    figure.pair("wing", "body", bat_wing("#483068", "#9860c8", 1), 90, -220, sway=16, beats=4, strike=(-30, 30))
    figure.pair("ear", "body", pointed_ear("#6850a0", "#f098c0").at(scale=1.25), 84, -330, 14, sway=3)
    body = cel(lobed(0, -220, 166, 160, 18, 1.08, 0.9), "#6850a0", depth=18,
               inside=fill(lobed(8, -70, 100, 60, 10, 0.7), "#c8b0e8") + shine(-80, -320, 28, 10, -34, 0.35))
    figure.part("trunk", "body", claws(18).at(54, -68).paired() + body)
    add_face(figure, wild_face("#ff4868", 68, 44), 12, -240, 0.95)
    return figure


def crab():
    figure = creature("steel", -200, 240, COMMON)
    shell = "#f07868"
    legs = stack(cel(taper(f"{x},-130 {x + 110},-170 {x + 96},0", 46, 44, 6), shade(shell)) for x in (150, 100, 50))
    ore = stack(crystal(width, height, "#b888ff").at(x, -280, x / 3.2)
                for x, width, height in ((-120, 34, 130), (116, 34, 140), (-54, 42, 200), (44, 48, 240)))
    body = cel(symmetric("M0,-330 C110,-330 190,-290 206,-230 L236,-214 L210,-186 C200,-100 110,-66 0,-66"), shell,
               inside=fill(oval(6, -66, 170, 62), "#ffe0c8") + shine(-110, -286, 34, 10, -22, 0.5), depth=16)
    figure.part("trunk", "body", legs.paired() + ore + body)
    pincer = cel("M40,-60 C-30,-110 -10,-220 56,-246 L64,-150 L116,-226 C170,-160 140,-60 40,-60 Z", shell, depth=14,
                 inside=shine(16, -160, 8, 24, 14, 0.5))
    figure.pair("claw", "body", cord("M0,0 Q60,-10 62,-70", shell, 34) + pincer, 180, -160, 8, sway=7, strike=(-24, 44))
    add_face(figure, wild_face("#a060f0", 70, 36), 10, -214, 0.9)
    return figure


def glowing_eyes(colour, spread):
    def draw(mood):
        shape = {BLINK: "M-30,6 L32,-2 L30,6 L-28,12 Z", HURT: "M-30,-8 L32,10 L-30,22 L-8,8 Z"}.get(
            mood, "M-32,0 L34,-24 Q38,24 0,26 Q-26,24 -32,0 Z")
        halo = glow(0, 2, 96 if mood == FIERCE else 70, colour, 0.85)
        return (halo + fill(shape, light(colour, 0.75))).at(spread, 0).paired()
    return draw


def wraith():
    figure = creature("ice", -370, 220, COMMON, 70)
    tatters = "L150,-20 L96,-70 L50,20 L-6,-60 L-80,24 L-110,-60 L-230,-10"
    cloak = cel(f"M-110,-320 L110,-320 Q180,-180 170,-110 {tatters} Q-170,-150 -110,-320 Z", "#5870b8", "#a8e0f8",
                depth=20)
    figure.limb("cloak", "body", cloak.at(0, 300), 0, -300, sway=4, lag=0.25)
    hood = cel("M-120,-600 C60,-580 180,-480 180,-350 C180,-250 90,-220 0,-220 C-110,-220 -180,-270 -172,-370 "
               "Q-160,-470 -90,-520 Q-96,-570 -120,-600 Z", "#5870b8", depth=18)
    opening = symmetric("M0,-110 C70,-90 126,-30 120,30 C110,90 50,100 0,100")
    figure.part("hood", "body", hood + (fill(opening, ("#141030", "#283068"))
                                        + cord(opening, "#c8ecff", 9)).at(20, -362)
                + gem(16, -222, 22, "#78e0ff"))
    sleeve = claws(20, 50).at(96, 56, -30)
    sleeve += cel("M-10,-30 Q70,-20 126,30 L100,44 L96,76 L64,72 L40,100 Q0,50 -10,-30 Z", "#6884c8")
    figure.pair("arm", "body", sleeve, 120, -240, sway=8, lag=0.1, strike=(-60, 10))
    figure.pair("shard", "body", crystal(22, 100, "#8fdcff"), 256, -380, 14, bob=18, lag=0.4)
    add_face(figure, glowing_eyes("#58e8ff", 52), 22, -352)
    return figure


def imp():
    figure = creature("dark", -400, 220, COMMON)
    hide = "#e85868"
    figure.pair("wing", "body", bat_wing("#482850", "#884888", 0.72), 50, -230, sway=9, beats=2)
    figure.limb("tail", "body", scaled_tail(hide, "#482850").at(flip=True, scale=0.75), -40, -130, sway=8, lag=0.3)
    leg = cel(taper("44,-130 76,-70 60,-24", 70, 54, 44), hide) + paw("#482850", 44, 26).at(70, -24)
    belly = cel(oval(0, -196, 92, 104), hide, inside=fill(oval(8, -176, 54, 64), "#ffc0a8"), depth=14)
    loincloth = cel("M-88,-150 Q0,-120 88,-150 L80,-96 L44,-108 L4,-64 L-38,-108 L-80,-96 Z", "#482850")
    figure.part("trunk", "body", leg.paired() + cord("M-70,-240 Q-150,-210 -104,-160", hide, 34) + belly + loincloth)
    ear = cel("M130,-30 Q200,-50 250,-96 Q230,30 136,54 Z", hide,
              inside=fill("M150,0 L222,-50 Q200,20 150,34 Z", "#a83058"))
    head = (ear + horn("70,-100 120,-130 120,-180 96,-226", 54, "#e8cfa0", IVORY)).paired()
    figure.limb("head", "body", head + cel(oval(0, 0, 160, 138), hide, inside=shine(-74, -90, 30, 10, alpha=0.4),
                                           depth=15),
                0, -400, sway=3, lag=0.15)
    add_face(figure, wild_face("#ffd030", 72, 58), 14, 0, 0.95, "head")
    prongs = cord("M-46,-330 Q-52,-240 0,-240 Q52,-240 46,-330 M0,-360 L0,170", GOLD, 12) + stack(
        cel("M-17,0 L0,-48 L17,0 Z", GOLD, depth=3).at(x, y) for x, y in ((-46, -322), (46, -322), (0, -352)))
    figure.limb("arm", "body", cord("M0,0 Q60,44 130,20", hide, 34) + prongs.at(136, 20, 14)
                + paw(hide, 28, 27).at(136, 20),
                70, -240, sway=3, strike=(-30, 62))
    return figure


def giant(element, leg, trunk, arm, shoulder, face_y):
    """A lord on two legs, with a pair of heavy arms."""
    figure = creature(element, face_y, 270, LORD)
    figure.part("legs", "figure", leg.paired())
    figure.part("trunk", "body", trunk)
    figure.pair("arm", "body", arm, *shoulder, sway=3.5, lag=0.15, strike=(-110, -24))
    return figure


def foliage(x, y, width, height, colour):
    dapples = stack(stroke("M-18,0 Q0,18 18,0", light(colour, 0.35), 6).at(x + dx * width, y + dy * height)
                    for dx, dy in ((-0.5, -0.2), (0, -0.5), (0.4, -0.1), (-0.1, 0.15)))
    return cel(lobed(x, y, width, height, 10, 1.28), colour, inside=dapples, depth=20)


def treant():
    bark = "#a87850"
    grain = stroke("M-130,-520 Q-150,-400 -120,-300 M140,-500 Q156,-380 130,-260 M-80,-170 Q-70,-120 -100,-70 "
                   "M10,-160 L14,-80 M96,-190 Q80,-120 110,-70", shade(shade(bark)), 6)
    bole = cel(symmetric("M0,-620 L190,-620 C150,-440 160,-240 196,-70 Q100,-40 0,-56"), bark, depth=24,
               inside=grain + fill(oval(0, -560, 240, 80), NIGHT, 0.25))
    canopy = (foliage(-190, -620, 130, 96, "#389858") + foliage(190, -620, 130, 96, "#389858")
              + foliage(0, -690, 210, 130, "#58b858") + gem(-130, -660, 20, "#f05048") + gem(90, -740, 20, "#f05048")
              + gem(216, -600, 18, "#f05048") + blossom(WHITE).at(-30, -606))
    root = (cel(taper("50,-110 70,-20 110,0", 110, 80, 20), shade(bark))
            + cel(taper("120,-130 160,-30 270,-8", 120, 80, 8), bark))
    twigs = stack(cel(taper(spine, 44, 34, 4), bark) for spine in ("130,130 196,160 200,236", "126,140 140,210 116,262",
                                                                    "120,130 80,170 66,226"))
    arm = twigs + cel(taper("0,0 130,-10 130,160", 90, 76, 66), bark, depth=14) + leaf("#6fc95f").at(96, 6, 40, 0.9)
    figure = giant("leaf", root, bole + canopy, arm, (150, -420), -400)
    add_face(figure, wild_face("#b8f048", 68, 66), 14, -390, 1.15)
    return figure


def boulder(corners, colour="#9890b8", inside=NOTHING):
    points = points_of(corners)
    facet = fill(polygon(points[:3] + [((points[0][0] + points[3][0]) / 2, (points[0][1] + points[3][1]) / 2)]),
                 WHITE, 0.2)
    return cel(polygon(points), colour, inside=facet + inside, depth=20, line=5.5)


def golem():
    rune = "#68f0ff"
    veins = stroke("M0,-380 L-90,-440 L-150,-420 M0,-380 L100,-450 L160,-430 M0,-380 L-10,-270", rune, 8)
    ore = stack(crystal(width, height, "#b888ff").at(x, -520, x / 6)
                for x, width, height in ((150, 40, 210), (210, 30, 140)))
    trunk = (ore.paired() + boulder("-120,-270 0,-290 120,-270 130,-170 0,-130 -130,-170", "#787098")
             + boulder("-220,-480 -130,-570 130,-570 220,-480 150,-270 0,-230 -150,-270", inside=veins)
             + glow(0, -380, 130, rune) + gem(0, -380, 44, rune)
             + boulder("-112,-640 -60,-700 84,-696 130,-630 112,-510 -92,-510", "#a8a0c8",
                       fill(box(-84, -636, 112, -566, 26), "#282048")))
    arm = (boulder("20,60 70,40 116,70 120,180 40,190", "#787098")
           + boulder("-30,-40 40,-84 120,-40 130,60 50,96 -24,60")
           + boulder("0,190 70,150 156,180 166,310 100,356 6,330", inside=stroke("M40,230 L84,260 L128,226", rune, 8)))
    figure = giant("steel", boulder("44,-170 110,-196 164,-160 196,0 30,0"), trunk, arm, (196, -470), -540)
    add_face(figure, glowing_eyes(rune, 54), 14, -602, 0.85)
    return figure


def yeti():
    fur, hide = "#f4f8ff", "#80a8e0"
    horns = horn("130,-620 250,-620 280,-700 230,-780", 74, "#68b8f0", "#e0f8ff").paired()
    front = (fill(lobed(8, -240, 130, 110, 12, 0.85), "#d0e0f8")
             + cel(lobed(14, -486, 150, 118, 14, 0.92), hide, depth=-10))
    trunk = horns + cel(lobed(0, -390, 246, 310, 24, 1.1, 0.95), fur, "#d8e4fa", front, 26)
    leg = cel(lobed(112, -110, 84, 86, 10, 0.9), "#dce8fa") + paw(hide, 82, 38).at(124, -36)
    arm = (claws(30).at(104, 296) + paw(hide, 66, 58).at(104, 250)
           + cel(lobed(0, 0, 86, 156, 14, 1.12, 0.95), fur, "#d8e4fa", depth=18).at(62, 100, -18))
    figure = giant("ice", leg, trunk, arm, (190, -450), -490)
    add_face(figure, wild_face("#ffc838", 68, 66), 16, -510)
    return figure


def dragon_face(mood):
    jaw = cel("M-40,60 Q80,70 190,56 Q180,120 60,130 Q-20,120 -40,60 Z", "#f0b868",
              inside=fill(oval(70, 56, 110, 36), "#701830"))
    teeth = stack(cel("M-12,0 L0,34 L12,0 Z", WHITE, depth=2, line=3).at(x, y)
                  for x, y in ((70, 66), (124, 64), (172, 54)))
    skull = cel("M-130,-20 C-130,-140 40,-160 100,-70 Q150,-50 196,-44 C232,-30 226,40 196,56 Q80,84 -10,66 "
                "Q-40,120 -90,90 Q-130,50 -130,-20 Z", "#584870", depth=16,
                inside=shine(-50, -94, 36, 10, -18, 0.3)
                + spots("#483860", (-80, 30, 15), (-50, 54, 10), (-96, 60, 9)))
    breath = flame("#ff7a3c").at(250, 116, 100, 1.2) if mood == FIERCE else NOTHING
    glare = (eye(mood, "#ffb020", "sharp", -1).at(14, -34, 8, 1.05)
             + fill(taper("-50,-96 10,-80 66,-46", 6, 26, 8), "#302444"))
    return (jaw.at(0, 0, 16 if mood == FIERCE else 3) + breath + teeth + skull + glare
            + fill(oval(0, 0, 12, 7), LASH).at(180, -16, -24))


def dragon():
    figure = creature("fire", -620, 250, LORD, face_x=120)
    hide, plate = "#584870", "#f0b868"
    figure.pair("wing", "body", bat_wing("#403058", "#e84838", 1.35), 40, -430, -12, sway=7, strike=(-20, 16))
    figure.limb("tail", "body", scaled_tail(hide, "#ff8038").at(flip=True, scale=1.15), -110, -150, sway=5, lag=0.3)
    scutes = stack(stroke(f"M-60,{y} Q70,{y + 36} 200,{y}", shade(shade(plate)), 4) for y in range(-500, -60, 52))
    belly = cel(taper("90,-560 60,-380 100,-240 40,-50", 70, 100, 290, 150), plate, "#f88848", scutes, 0)
    trunk = cel("M-10,-600 L140,-580 C120,-440 200,-340 190,-190 C180,-60 90,-40 0,-40 C-130,-40 -190,-110 -170,-240 "
                "C-150,-370 -30,-420 -10,-600 Z", hide, inside=belly + glow(80, -300, 110, "#ffe060", 0.7), depth=20)
    leg = cel(oval(0, -130, 86, 104), hide, depth=16) + paw(hide, 78, 36).at(14, -38) + claws(36).at(24, -26)
    figure.part("trunk", "body", leg.at(130, 0) + trunk + leg.at(-110, 0))
    for name, x in (("far_arm", 160), ("near_arm", -30)):
        figure.limb(name, "body", claws(17, 30).at(84, 66, -40) + cord("M0,0 Q10,70 70,54", hide, 50), x, -380, sway=6,
                    strike=(-50, 10))
    horns = horn("0,0 60,-40 40,-120 110,-170", 60, "#e8a050", IVORY).at(flip=True)
    frill = stack(cel("M-26,0 L0,-86 L26,0 Z", "#ff8038").at(-104, y, turn)
                  for y, turn in ((-30, -70), (20, -96), (60, -124)))
    figure.limb("head", "body", frill + horns.at(30, -96, 24, 0.85) + horns.at(-54, -84), 70, -620, sway=3, lag=0.15,
                strike=(-20, 12))
    figure.face("head", dragon_face)
    return figure


FIGURES = {draw.__name__: draw for draw in (slime, shroom, slime_king, wolf, hornet, treant, bat, crab, golem,
                                            frost_wolf, wraith, yeti, imp, magma_slime, dragon)}


def build(out):
    for model, draw in FIGURES.items():
        publish.monster(out, model, draw())
