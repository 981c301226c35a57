"""The five regions, painted from sky to foreground.

The canvas covers every screen shape; a 720x1280 view sees its middle. Fighters stand on the open ground below HORIZON.
"""

import math
from random import Random

from .draw import (GOLD, NIGHT, WHITE, blossom, box, cel, crescent, crystal, fill, glow, light, lobed, mix, oval,
                   polygon, shade, spell, stack, stroke, symmetric, taper)

WIDTH, HEIGHT, HORIZON = 960, 1680, 690


def sky(*colours):
    return fill(box(0, 0, WIDTH, HORIZON + 60), colours)


def hills(random, y, rise, *colours, bottom=HORIZON + 80):
    phase, pace = random.uniform(0, 6), random.uniform(110, 170)
    crest = [(x, y - rise * (math.sin(x / pace + phase) + 0.4 * math.sin(x / 61 + phase * 2)) / 1.4)
             for x in range(0, WIDTH + 1, 12)]
    return fill(polygon(crest + [(WIDTH, bottom), (0, bottom)]), colours)


def ground(random, *colours):
    return hills(random, HORIZON, 8, *colours, bottom=HEIGHT)


def haze(y, reach, colour, alpha):
    return fill(box(0, y - reach, WIDTH, y + reach), [(colour, 0), (colour, alpha), (colour, 0)])


def scatter(random, count, draw, top=HORIZON + 24, bottom=HEIGHT):
    """Things on the ground, larger when nearer."""
    places = sorted((top + (bottom - top) * random.random() ** 1.4, random.uniform(0, WIDTH)) for _ in range(count))
    return stack(draw().at(x, y, scale=0.35 + (y - HORIZON) / 900, flip=random.random() < 0.5) for y, x in places)


def motes(random, count, colour, top, bottom, size=4):
    def mote(x, y, radius):
        return glow(x, y, radius * 5, colour, 0.55) + fill(oval(x, y, radius), light(colour, 0.6))
    return stack(mote(random.uniform(0, WIDTH), random.uniform(top, bottom), random.uniform(0.4, 1) * size)
                 for _ in range(count))


def beams(colour, alpha, *xs):
    return stack(fill(polygon([(x, 0), (x + 46, 0), (x - 110, 1150), (x - 290, 1150)]), [(colour, alpha), (colour, 0)])
                 for x in xs)


def patches(random, colour, alpha, count=26):
    return scatter(random, count, lambda: fill(lobed(0, 0, random.uniform(70, 150), 17, 7, 1.2), colour, alpha))


def cloud(x, y, size, colour=WHITE, under="#cfe4fa"):
    outline = ("M-170,10 C-200,-20 -160,-48 -130,-36 C-136,-80 -84,-96 -60,-76 C-50,-150 60,-150 72,-80 "
               "C110,-96 146,-66 138,-36 C180,-44 204,-6 172,10 Q0,24 -170,10 Z")
    lit = fill(lobed(-10, -84, 210, 74, 13, 1.22), colour)
    return (fill(outline, under) + lit).within(outline).at(x, y, scale=size)


def mountain(random, x, base, height, rock, cap, mist):
    half = height * 1.05

    def flank(side):
        return [(side * half * step / 5 + random.uniform(-12, 12), -height * (1 - step / 5) ** 1.15)
                for step in range(1, 6)]
    outline = polygon(flank(-1)[::-1] + [(0, -height)] + flank(1))
    snow = polygon([(-half, -height), (half, -height)] + [
        (half * (0.5 - step / 12), -height * (0.62 + (0.1 if step % 2 else -0.04) + random.uniform(-0.04, 0.04)))
        for step in range(13)])
    lee = polygon([(0, -height), (-height * 0.06, -height * 0.7), (height * 0.1, -height * 0.5), (0, -height * 0.28),
                   (height * 0.2, 0), (half * 1.1, 0), (half, -height)])
    faces = fill(outline, rock) + fill(snow, cap) + fill(lee, "#302c78", 0.24)
    return (faces + fill(outline, [(mist, 0), (mist, 0.1), (mist, 0.95)])).within(outline).at(x, base)


def crown_of(x, y, width, height, colour):
    outline = lobed(x, y, width, height, 11, 1.22)
    lit = fill(lobed(x - width * 0.12, y - height * 0.2, width * 0.9, height * 0.8, 10, 1.25), colour)
    lit += fill(lobed(x - width * 0.3, y - height * 0.5, width * 0.5, height * 0.4, 8, 1.3),
                mix(colour, "#f8ffa0", 0.3))
    return (fill(outline, mix(colour, "#18486c", 0.35)) + lit).within(outline)


def tree(colour):
    trunk = fill(symmetric("M0,-130 L12,-130 Q10,-20 26,0 L0,4"), ("#5c4440", "#8a6448"))
    return (fill(oval(0, 2, 84, 13), "#205848", 0.25) + trunk + crown_of(-52, -130, 66, 52, colour)
            + crown_of(54, -126, 64, 50, colour) + crown_of(0, -184, 82, 66, colour))


def pine(colour, snow):
    def tier(y, width):
        outline = f"M0,{y - width * 1.35} Q{width * 0.4},{y - width * 0.4} {width},{y} Q0,{y + 22} {-width},{y} " \
                  f"Q{-width * 0.4},{y - width * 0.4} 0,{y - width * 1.35} Z"
        drift = fill(lobed(0, y - width, width * 1.1, width * 0.66, 14, 1.16), snow)
        return (fill(outline, colour) + drift + fill(box(0, y - 200, 100, y + 30), "#302c78", 0.16)).within(outline)
    return fill(box(-8, -30, 8, 4), "#504060") + stack(tier(y, w) for y, w in ((-24, 78), (-74, 62), (-120, 44)))


def tuft(colour):
    return stack(fill(taper(f"{x * 0.4},0 {x * 0.5},{-height * 0.6} {x},{-height}", 8, 6, 0), colour)
                 for x, height in ((-18, 22), (-3, 34), (14, 26)))


def rock(colour):
    outline = polygon([(-52, 0), (-44, -34), (-12, -56), (30, -46), (54, -14), (50, 2), (0, 8)])
    top = fill(polygon([(-44, -34), (-12, -56), (30, -46), (12, -26)]), light(colour, 0.28))
    lee = fill(polygon([(30, -46), (54, -14), (50, 2), (0, 8), (12, -26)]), shade(colour))
    return fill(oval(6, 4, 66, 12), NIGHT, 0.2) + fill(outline, colour) + top + lee


def trail(random, verge, *colours):
    """A dirt road that winds towards the viewer, with grass of colour `verge` growing over its edges."""
    def edge(y, side):
        depth = (y - HORIZON) / (HEIGHT - HORIZON)
        half = 16 + 330 * depth ** 0.8 + 14 * depth * math.sin(y / 23 + side)
        return 490 + 100 * math.sin(depth ** 0.55 * 7.5) * (1 - depth * 0.6) + side * half, y

    def nearness(y):
        return 0.2 + (y - HORIZON) / 800
    ys = range(HORIZON + 2, HEIGHT + 8, 6)
    road = polygon([edge(y, -1) for y in ys] + [edge(y, 1) for y in reversed(ys)])
    grit = (patches(random, shade(colours[1]), 0.2)
            + scatter(random, 70, lambda: rock(light(colours[2], 0.2)).at(scale=0.14)))
    grass = stack(tuft(verge).at(*edge(y + random.uniform(0, 12), side), scale=nearness(y) * random.uniform(0.6, 1.1))
                  for y in ys[2::4] for side in (-1, 1))
    return (fill(road, colours) + grit + stroke(road, shade(colours[2]), 12, 0.3)).within(road) + grass


def fronds(colour):
    """A clump of large leaves for the near corners."""
    return stack(fill(taper("0,0 -20,-150 50,-270", 10, 130, 0),
                      (light(colour, 0.15), colour)).at(turn=turn, scale=size)
                 + stroke("M0,0 Q-18,-140 36,-240", light(colour, 0.25), 3).at(turn=turn, scale=size)
                 for turn, size in ((-24, 1), (62, 0.9), (6, 1.2), (34, 1.05)))


def corners(art, inset=70, y=1540):
    return art.at(inset, y) + art.at(WIDTH - inset, y + 20, flip=True)


def windmill():
    sail = fill(box(-3, -120, 3, 0), "#7a5848") + fill(box(3, -118, 32, -30), "#fff8ec") + stroke(
        "M3,-96 L32,-96 M3,-74 L32,-74 M3,-52 L32,-52", "#c8a888", 2)
    tower = (fill(symmetric("M0,-130 L28,-130 L44,0 L0,0"), "#f8ecd8")
             + fill("M12,-130 L28,-130 L44,0 L20,0 Z", "#d8c4bc"))
    return (tower + fill("M-38,-126 L0,-176 L38,-126 Z", "#e06858") + fill(box(-11, -34, 11, 0, 9), "#7a5848")
            + (sail.around(4, 24) + fill(oval(0, 0, 8), "#7a5848")).at(0, -130))


def keep(wall, roof, window):
    def tower(x, width, height):
        panes = stack(fill(box(x - 4, y, x + 4, y + 18, 4), window) for y in range(-height + 22, -50, 56))
        shaft = fill(box(x - width, -height, x + width, 0), wall)
        lee = fill(box(x + width * 0.4, -height, x + width, 0), shade(wall))
        spire = polygon([(x - width - 8, -height), (x, -height - width * 3), (x + width + 8, -height)])
        return shaft + lee + fill(spire, roof) + panes
    battlements = (fill(box(-170, -80, 170, 0), wall)
                   + stack(fill(box(x, -94, x + 14, -78), wall) for x in range(-168, 160, 24)))
    return (tower(-62, 24, 190) + tower(66, 24, 210) + tower(0, 36, 270) + battlements + tower(-160, 26, 140)
            + tower(160, 26, 140) + tower(-108, 16, 120) + tower(112, 16, 124)
            + fill(box(-24, -62, 24, 20, 24), window))


def meadow(random):
    far = sky("#3884e8", "#68b8f8", "#b8e8ff", "#f4fcf0") + glow(720, 300, 330, "#fffbe0")
    far += (cloud(190, 360, 1.1) + cloud(800, 450, 0.85) + cloud(520, 210, 0.7) + cloud(60, 130, 0.8)
            + cloud(470, 470, 0.45))
    far += stack(mountain(random, x, 660, height, "#88a8e0", "#f0f8ff", "#c8ecf4")
                 for x, height in ((90, 190), (620, 170), (330, 230), (880, 200)))
    far += keep("#eef0fc", "#6888d8", "#90a8dc").at(700, 622, scale=0.36) + hills(random, 626, 20, "#90d8a8", "#b8e8b0")
    middle = windmill().at(310, 664, scale=0.8) + hills(random, 664, 16, "#70c870", "#a0dc78")
    middle += stack(tree("#58b868").at(x, 690, scale=size) for x, size in ((410, 0.26), (600, 0.3), (640, 0.22)))
    near = ground(random, "#a8e070", "#78c858", "#58b058", "#388858") + patches(random, "#c8f080", 0.35)
    near += scatter(random, 150, lambda: tuft("#48a050"))
    petals = WHITE, "#ffd0e0", "#fff098"
    near += scatter(random, 90, lambda: blossom(random.choice(petals)).at(scale=0.34, squash=0.7))
    near += trail(random, "#58b050", "#f4e8b8", "#e8d098", "#d0ac78")
    fence = stack(fill(box(x, -46, x + 9, 0, 4), "#f8f0e0") for x in range(0, 200, 38)) + stroke(
        "M-10,-32 L206,-32 M-10,-15 L206,-15", "#e4d4c0", 6)
    near += fence.at(660, 742, 4) + tree("#58b850").at(70, 780, scale=1.35) + tree("#68c050").at(910, 770, scale=1.2)
    near += rock("#b8b8c8").at(190, 812, scale=0.6) + corners(fronds("#287850"))
    return far + middle + near + beams("#fffbe0", 0.2, 700, 860) + motes(random, 14, "#fffbe0", 500, 1400)


def trunk(x, base, width, colour):
    outline = symmetric(f"M0,{-base} L{width},{-base} C{width * 0.7},-300 {width * 0.8},-60 {width * 1.9},0 "
                        f"Q{width},8 {width * 0.7},-8 Q{width * 0.3},16 0,10")
    bark = stack(stroke(f"M{width * share},{-base} Q{width * share * 0.4},-200 {width * share * 1.4},0",
                        shade(colour), width / 16)
                 for share in (-0.6, -0.1, 0.3))
    return (fill(outline, shade(colour)) + fill(outline, colour).at(-width * 0.45, 0)
            + bark).within(outline).at(x, base)


def toadstool(colour):
    return (glow(0, -40, 90, colour, 0.55) + fill(box(-8, -40, 8, 0, 7), "#e8f8f0")
            + fill("M-38,-34 C-36,-84 36,-84 38,-34 Q0,-24 -38,-34 Z", (light(colour), colour))
            + fill(oval(-14, -54, 7, 5) + oval(14, -48, 5, 4), WHITE, 0.85))


def forest(random):
    art = sky("#185058", "#389080", "#98dcb0", "#e0f8c8") + glow(500, 560, 420, "#fcffd0", 0.8)
    for colour, width, base, xs in (("#88ccb0", 13, 690, (200, 300, 390, 590, 690, 770)),
                                    ("#509890", 24, 706, (70, 250, 345, 660, 800))):
        art += stack(trunk(x, base, width, colour) for x in xs) + haze(660, 170, "#d8f8c8", 0.55)
    art += stack(crown_of(x, 690, 70, 40, "#68b888") for x in (20, 130, 240, 340, 640, 740, 850, 950))
    art += ground(random, "#88cc78", "#48986c", "#307060", "#1c4450") + patches(random, "#a8e080", 0.2)
    art += scatter(random, 130, lambda: tuft("#286858")) + trail(random, "#38805c", "#d0dca0", "#a0a878", "#687060")
    art += patches(random, "#f8ffc0", 0.16, 22) + trunk(130, 800, 62, "#6c5858") + trunk(850, 780, 54, "#6c5858")
    for y, colour in ((330, "#389068"), (220, "#287860"), (70, "#1c5c54")):
        art += stack(crown_of(x, y - 130 + abs(x - 480) * 0.3 + random.uniform(-20, 20), 130, 96, colour)
                     for x in range(-20, WIDTH + 100, 140))
    art += stack(stroke(f"M{x},300 Q{x + 16},400 {x},{end}", "#287860", 4) + stack(
        fill(oval(x + 8 + (9 if y % 60 else -9), y, 10, 6), "#48a868") for y in range(330, end, 30))
        for x, end in ((215, 520), (270, 440), (720, 480), (770, 560)))
    art += stack(toadstool(colour).at(x, y, scale=size) for x, y, size, colour in (
        (214, 820, 0.9, "#68e0f8"), (256, 826, 0.55, "#68e0f8"), (760, 800, 0.8, "#ff98b8"),
        (150, 1330, 1.2, "#ff98b8"), (826, 1260, 1.1, "#68e0f8")))
    return (art + beams("#fcffd0", 0.3, 520, 660, 790) + corners(fronds("#164848"))
            + motes(random, 46, "#e8ff88", 380, 1500))


def cluster(colour):
    shards = ((-44, 18, 80, -34), (46, 20, 96, 30), (-18, 24, 140, -12), (16, 30, 190, 8), (0, 16, 66, -4))
    return glow(0, -70, 210, colour, 0.55) + stack(crystal(w, h, colour).at(x, 0, turn) for x, w, h, turn in shards)


def stalactites(random, y, length, colour):
    teeth = [(x + random.uniform(-8, 8), y + abs(x - 480) ** 2 / 900
              + (random.uniform(0.4, 1) * length if step % 2 else 0))
             for step, x in enumerate(range(-30, WIDTH + 60, 30))]
    return fill(polygon([(-30, 0)] + teeth + [(WIDTH + 60, 0)]), (shade(colour), colour))


def slabs(random, colour, joint, width=3):
    """Paving that widens towards the viewer."""
    rows = [HORIZON + 14 + 990 * (step / 11) ** 1.7 for step in range(12)]
    stones = []
    for index, (top, bottom) in enumerate(zip(rows, rows[1:])):
        def corner(column, y):
            return 480 + (column + index % 2 / 2) * (56 + (y - HORIZON) * 0.24), y
        for column in range(-10, 9):
            outline = polygon([corner(column, top), corner(column + 1, top), corner(column + 1, bottom),
                               corner(column, bottom)])
            stones.append(fill(outline, colour, random.uniform(0, 0.2))
                          + stroke(outline, joint, width * (0.4 + index / 8), 0.4))
    return stack(stones)


def cavern(random):
    art = sky("#181040", "#30287c", "#5060c0", "#88d0f0") + glow(480, 590, 380, "#a8f0ff", 0.75)
    art += motes(random, 60, "#a8d8ff", 260, 600, 2.2)
    art += stack(fill(symmetric(f"M0,200 L{w * 2},200 C{w * 0.3},420 {w * 0.3},520 {w * 2.2},660 L0,660"),
                      ("#403c98", "#6888d8"))
                 .at(x, 0) for x, w in ((250, 30), (700, 36), (370, 12), (600, 10)))
    art += fill(box(0, 640, WIDTH, 720), ("#c8f8ff", "#48a8e0")) + stack(
        stroke(f"M{x},{y} L{x + 70},{y}", WHITE, 2.5, 0.6) for x, y in ((330, 656), (520, 664), (420, 676), (620, 680)))
    art += stalactites(random, 230, 150, "#383080") + stalactites(random, 110, 190, "#241c58")
    art += ground(random, "#7878c8", "#5850a0", "#3c3478", "#241c50") + slabs(random, "#b8b0ff", "#282060")
    art += glow(480, 960, 460, "#98d8ff", 0.3, 260) + scatter(random, 16, lambda: rock("#6860a8").at(scale=0.3))
    art += rock("#484090").at(60, 760, scale=3) + rock("#484090").at(910, 750, scale=2.6)
    art += stack(cluster(colour).at(x, y, scale=size) for x, y, size, colour in (
        (330, 706, 0.36, "#f098f0"), (650, 708, 0.44, "#68d8ff"), (170, 790, 1.15, "#b888ff"),
        (810, 780, 1, "#68d8ff")))
    outcrop = cluster("#8858e0").at(turn=16, scale=1.4) + rock("#302868").at(-10, 130, scale=3.2)
    return art + corners(outcrop, 100) + motes(random, 30, "#d8b8ff", 600, 1500)


def aurora(y, phase, colour):
    def ray(x):
        foot = y + 54 * math.sin(x / 150 + phase) - x / 9
        curtain = [(colour, alpha) for alpha in (0, 0.14, 0.34, 0.6, 0)]
        return fill(box(x, foot - 190 - 30 * math.sin(x / 23), x + 3, foot), curtain)
    return stack(ray(x) for x in range(0, WIDTH, 3))


def peaks(random):
    art = sky("#141c58", "#2c4898", "#7890d8", "#f8d0e0") + motes(random, 80, "#d8e8ff", 0, 480, 1.8)
    art += aurora(350, 2.4, "#c888ff") + aurora(440, 0.6, "#68ffc8")
    art += glow(750, 290, 130, "#fff8e0", 0.6) + fill(crescent(38), "#fff8e0").at(750, 290)
    art += stack(mountain(random, x, 700, height, rock_colour, "#f4f6ff", "#d8d8f8") for x, height, rock_colour in (
        (330, 220, "#8898d8"), (930, 260, "#8898d8"), (600, 330, "#6878c0"), (130, 290, "#6878c0")))
    art += stack(pine("#6888b8", "#e4ecff").at(x + random.uniform(-12, 12), 696, scale=random.uniform(0.26, 0.44))
                 for x in range(0, WIDTH, 34) if abs(x - 490) > 70)
    art += ground(random, "#f4f6ff", "#d4e0fa", "#acc0f0", "#7890d0") + patches(random, "#98b0e8", 0.25)
    pond = lobed(480, 1090, 390, 220, 9, 1.1)
    glints = stack(stroke(f"M{x},{y} L{x + 150},{y - 70}", WHITE, width, 0.35)
                   for x, y, width in ((200, 1060, 16), (250, 1076, 6), (560, 1230, 18), (620, 1240, 6), (480, 980, 8)))
    art += stroke(pond, "#f4f8ff", 22) + (fill(pond, ("#b8e4f8", "#88b8ec")) + glints
                                          + stroke(pond, "#78a0dc", 14, 0.5)).within(pond)
    art += stack(pine("#386888", WHITE).at(x, y, scale=size) for x, y, size in ((220, 750, 0.8), (120, 810, 1.6),
                                                                              (760, 744, 0.7), (860, 800, 1.45)))
    art += corners(cluster("#88c8f8").at(turn=14, scale=1.2)
                   + fill(lobed(0, 90, 220, 110, 9, 1.15), ("#e4ecff", "#8098d8")), 100)
    return art + motes(random, 90, WHITE, 200, HEIGHT, 4)


def brazier():
    fire = fill("M0,-290 C20,-250 44,-240 36,-200 Q0,-170 -36,-200 C-44,-236 -10,-250 0,-290 Z", ("#ff6830", "#ffe878"))
    pillar = cel(symmetric("M0,-196 L50,-196 L30,-160 L22,-150 L24,-30 L44,-16 L44,4 L0,4"), "#584868", depth=14,
                 inside=stroke("M-50,-186 L50,-186 M-30,-36 L30,-36", GOLD, 5))
    return glow(0, -220, 170, "#ff9838", 0.7) + fire + pillar


def citadel(random):
    art = sky("#201030", "#581c48", "#c04048", "#ffb058") + glow(480, 420, 360, "#ff9868", 0.6)
    art += fill(oval(480, 410, 170), ("#ffe0b0", "#ff8860"))
    art += stack(cloud(x, y, size, "#60244c", "#b84850")
                 for x, y, size in ((150, 330, 1.2), (820, 400, 1), (640, 170, 1.2)))
    art += stack(mountain(random, x, 690, height, "#582848", "#ff7040", "#e86848")
                 for x, height in ((110, 240), (860, 210)))
    art += keep("#382448", "#241838", "#ffb848").at(480, 660, scale=0.95)
    art += fill(box(0, 656, WIDTH, 720), ("#ffe878", "#ff6028")) + haze(656, 70, "#ff9838", 0.6)
    art += fill("M456,656 L504,656 L560,710 L400,710 Z", "#584060")
    art += ground(random, "#885868", "#584060", "#3c2c50", "#241838") + slabs(random, "#d89898", "#201030")

    def fissure():
        crack = "M" + " L".join(spell((x, random.uniform(-14, 14))) for x in range(-90, 91, 30))
        return glow(0, 0, 130, "#ff6028", 0.4, 40) + stroke(crack, "#ff6028", 7, 0.8) + stroke(crack, "#ffe878", 2.5)
    art += scatter(random, 12, fissure) + glow(480, 760, 460, "#ff9858", 0.3, 150)
    art += brazier().at(170, 810) + brazier().at(790, 810)
    crags = rock("#302440").at(40, -20, scale=2.2, squash=1.8) + rock("#281c38").at(60, 110, scale=3.4)
    return art + corners(crags, 20) + motes(random, 60, "#ff9838", 250, 1500)


SCENES = {paint.__name__: paint for paint in (meadow, forest, cavern, peaks, citadel)}


def build(out):
    for name, paint in SCENES.items():
        scene = paint(Random(name))
        out.picture(f"bg_{name}", scene.document(WIDTH, HEIGHT), registry="m_Bg")
        out.picture(f"stage_{name}", scene.at(0, -280, scale=2 / 3).document(640, 280), registry="m_Stage_Image")
