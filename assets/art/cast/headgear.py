"""Hats, horns and ears, drawn around the centre of the head. Each gives what lies behind the hair and before it."""

from .draw import (GOLD, LEATHER, NOTHING, STEEL, WHITE, blossom, bow, box, cel, cord, crescent, crystal, fill, gem,
                   glow, jewel, leaf, light, oval, scallops, shade, shine, sparkle, stack, star, stroke, symmetric,
                   taper)


def feather(colour, to=None):
    """Grows upwards from the origin."""
    return cel("M0,0 C-30,-40 -26,-110 6,-150 C30,-100 28,-40 0,0 Z", colour, to, depth=7, line=4,
               inside=stroke("M0,0 Q-3,-60 4,-118", shade(colour), 3))


def horn(spine, width, colour, tip):
    ridges = stack(stroke(f"M-200,{y} Q0,{y + 40} 200,{y - 60}", shade(shade(colour)), 3, 0.5)
                   for y in range(-170, 20, 26))
    return cel(taper(spine, width, width * 0.95, width * 0.5, 0), tip, colour, ridges)


def pointed_ear(colour, inner, tip=None):
    """An animal's right ear, standing on the origin."""
    cap = fill("M-40,-150 L80,-150 L80,-84 L40,-96 L26,-80 L10,-100 L-40,-84 Z", tip) if tip else NOTHING
    hollow = fill("M-28,4 Q-12,-56 20,-92 Q46,-44 38,10 Z", inner)
    tuft = fill("M-30,14 L-20,-26 L-6,-10 L4,-40 L14,-12 L30,-28 L36,14 Z", WHITE, 0.95)
    return cel("M-62,20 Q-40,-80 26,-132 Q78,-60 62,30 Z", colour, inside=cap + hollow + tuft)


def headband(look):
    tails = cel(taper("0,0 -50,-20 -60,50 -120,30", 18, 40, 30, 0), look.accent, depth=5)
    band = cord("M-178,-66 Q0,-150 178,-66", look.accent, 20)
    return (tails + tails.at(turn=-38)).at(-172, -62), band + jewel(8, -108, 13, look.main)


def witch_hat(look):
    brim = cel("M-270,-92 C-200,-190 190,-220 272,-128 C220,-70 150,-112 0,-104 C-120,-96 -210,-50 -270,-92 Z",
               look.main,
               inside=stroke("M272,-136 C220,-78 150,-120 0,-112 C-120,-104 -210,-58 -270,-100", GOLD, 5))
    band = cord("M-150,-168 Q0,-140 150,-192", look.accent, 30)
    cone = cel("M-132,-146 C-110,-220 -84,-260 -70,-286 Q-120,-288 -168,-252 C-150,-340 -50,-376 10,-334 "
               "C70,-296 104,-230 136,-164 Q0,-120 -132,-146 Z", look.main, depth=18,
               inside=band + sparkle(10, -260, 18, GOLD) + sparkle(-40, -310, 10, GOLD))
    under = cel(oval(0, -96, 250, 66), shade(shade(look.main))).at(turn=-4)
    return under, brim + cone + jewel(50, -164, 15, "#ff5a4a") + cel(star(-172, -230, 24), GOLD, depth=3, line=3.5)


def ranger_cap(look):
    cap = cel("M-170,-110 C-170,-200 -90,-250 -10,-256 C70,-240 130,-196 170,-140 Z", look.main, depth=14)
    brim = cel("M-190,-92 Q-186,-150 -150,-180 C-60,-160 90,-170 214,-134 C100,-118 -70,-132 -190,-92 Z",
               light(look.main, 0.18), inside=stroke("M-176,-112 C-70,-146 90,-134 180,-138", GOLD, 3))
    plume = feather(look.accent, WHITE).at(-110, -160, -38, 1.15) + feather(WHITE).at(-116, -156, -66, 0.8)
    return NOTHING, cap + plume + brim + jewel(-118, -148, 10, look.accent)


def halo(look):
    ring = glow(0, 0, 140, "#fff2a8", 0.7, 60) + cord(oval(0, 0, 92, 22), "#ffe680", 11)
    return ring.at(0, -248, -6), (feather(WHITE).at(0, 0, 50, 0.5) + feather(WHITE).at(0, 0, 84, 0.42)
                                  + jewel(0, 0, 10, look.accent)).at(146, -84)


def goggles(look):
    lens = cel(oval(0, 0, 48, 42), "#d9a441", depth=5) + gem(0, 0, 31, "#6fe0e8")
    return NOTHING, cord("M-180,-84 Q0,-190 180,-84", LEATHER, 22) + lens.at(56, -142, 10).paired().at(8, 0)


def kerchief(look):
    lace = cel(f"M-170,-130 Q0,-260 170,-130 L176,-96 {scallops('176,-96 0,-216 -176,-96', 11, -20)} Z", WHITE, depth=4)
    dots = stack(fill(oval(x, -192 + x * x / 330, 7), WHITE, 0.9) for x in range(-140, 141, 40))
    cloth = cel("M-184,-98 C-160,-260 160,-260 184,-98 Q0,-232 -184,-98 Z", look.main, inside=dots)
    return NOTHING, lace + cloth + leaf("#6fc95f").at(140, -104, 70, 0.6) + blossom(WHITE).at(138, -108)


def horned_helm(look):
    rivets = stack(gem(x, -108 + x * x / 800, 5, STEEL) for x in range(-150, 151, 50))
    dome = cel("M-184,-76 C-186,-270 186,-270 184,-76 Q0,-140 -184,-76 Z", "#aab6cc", depth=18,
               inside=shine(-84, -170, 42, 13) + cord("M6,-230 L6,-110", "#c98f4a", 24))
    horns = horn("0,0 80,0 110,-60 84,-140", 66, "#e8cfa0", "#fff8e6").at(150, -136).paired()
    return horns, dome + cord("M-180,-72 Q0,-146 180,-72", "#c98f4a", 26) + rivets


def cat_ears(look):
    clip = cel("M8,-36 L-22,6 L-3,6 L-10,38 L24,-10 L5,-10 L17,-36 Z", GOLD, depth=3, line=3.5).at(112, -70, 14)
    return pointed_ear(look.hair_colour, "#ffb0c4").at(104, -156, 16, 0.9).paired(), clip


def fox_ears(look):
    bell = bow(look.main, 0.7) + gem(0, 14, 13, GOLD)
    return pointed_ear(look.hair_colour, "#ffb0b0", "#8a4a3a").at(100, -160, 12, 1.15).paired(), bell.at(-142, -96, -24)


def maple_pin(look):
    maple = cel(star(0, 0, 44, 7, 0.52), "#ff6a3c", "#ffb23c", depth=4, line=3.5)
    pin = cord("M146,-70 L156,-14", GOLD, 3) + maple.at(136, -96, 20)
    return NOTHING, bow("#e04c48", 1.1).at(-124, -170, -36) + pin


def hairpins(look):
    """Two painted sticks through the knot of the hair, with a seal-red bead."""
    sticks = cord("M100,-150 L210,-232", "#3a3040", 9) + cord("M118,-128 L236,-176", "#3a3040", 9)
    return NOTHING, sticks + jewel(212, -232, 11, look.accent) + jewel(238, -176, 9, look.accent)


def tricorn(look):
    edge = "M-250,-110 Q-190,-150 -150,-226 Q0,-320 150,-226 Q190,-150 250,-110"
    hat = cel(f"{edge} Q150,-96 0,-138 Q-150,-96 -250,-110 Z", "#2f3560", inside=stroke(edge, GOLD, 24), depth=14)
    anchor = stroke(f"M0,-22 L0,30 M-16,-8 L16,-8 M-28,10 Q-22,32 0,32 Q22,32 28,10 {oval(0, -30, 8)}", WHITE, 7)
    plume = feather(WHITE, "#ffc6d0").at(110, -200, 40, 1.1) + feather(look.accent).at(120, -190, 68, 0.9)
    return plume.at(turn=-6), (hat + anchor.at(0, -196)).at(turn=-6)


def ice_tiara(look):
    shards = stack(crystal(15 + (2 - abs(step)) * 4, 112 - abs(step) * 26, "#8fdcff").at(step * 38, abs(step) ** 2 * 5,
                   step * 14) for step in (-2, 2, -1, 1, 0))
    return NOTHING, (shards + cord("M-104,30 Q0,-24 104,30", STEEL, 10) + gem(0, 0, 13, look.accent)).at(4, -170)


def demon_horns(look):
    horns = horn("0,0 70,-10 84,-70 44,-128", 58, "#3a2850", "#b04a8c").at(104, -150).paired()
    return NOTHING, horns + blossom(look.accent, "#3a2850").at(150, -112).paired()


def winged_circlet(look):
    wing = stack(feather(WHITE, "#dfe8ff").at(0, 0, turn, size) for turn, size in ((78, 0.6), (52, 0.82), (26, 1.05)))
    plate = cel(symmetric("M0,-168 L22,-128 Q100,-126 176,-84 L178,-58 Q90,-102 18,-96 L0,-76"), GOLD, depth=5)
    return NOTHING, plate + (wing + jewel(0, 0, 15, look.accent)).at(168, -66).paired() + gem(0, -116, 13, look.accent)


def dragon_horns(look):
    pair = horn("0,0 50,-10 84,-34", 34, "#3a2a38", GOLD).at(26,
                                                             -34) + horn("0,0 60,-30 30,-100 80,-160", 58, "#3a2a38",
                                                                             GOLD)
    return NOTHING, pair.at(96, -146).paired()


def moon_crown(look):
    rays = stack(fill(taper("0,-236 0,-300", 0, 16, 0), "#ffe9a0").at(turn=turn) for turn in range(-75, 76, 15))
    nimbus = glow(0, 0, 330, "#fff2c0", 0.6) + stroke(oval(0, 0, 232), "#ffe9a0", 6) + rays
    chain = cord("M-168,-84 Q-80,-90 0,-150 Q80,-90 168,-84", GOLD, 5)
    drops = stack(cel(star(x, -84, 15), GOLD, depth=2, line=3) for x in (-150, -96, 96, 150))
    moon = cel(crescent(52), "#fff0b0", GOLD, depth=5).at(0, -204, -52)
    return nimbus.at(0, -30), chain + drops + moon + jewel(0, -146, 13, look.accent)


def elf_ear(look):
    return cel(symmetric("M0,-86 Q26,-30 20,10 L0,14"), look.skin, depth=5,
               inside=fill(box(-4, -50, 6, 6, 4), "#f09a8c", 0.6)).at(146, 62, 68).paired()
