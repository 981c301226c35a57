"""Tops and skirts are drawn around the waist, sleeves and legs hang from their joints."""

from .draw import (GOLD, LEATHER, NOTHING, WHITE, along, bow, box, cel, cord, fill, gem, jewel, light, lobed, oval,
                   points_of, scallops, shade, shine, sparkle, stack, stroke, symmetric, taper)
from .headgear import feather

TORSO = symmetric("M0,-168 L30,-166 C58,-160 74,-150 74,-126 C74,-90 62,-60 60,-24 L64,8 L0,10")


def torso(colour, inside):
    return cel(TORSO, colour, inside=inside + fill(oval(0, -160, 84, 30), "#40245a", 0.25), depth=13)


def belt(colour=LEATHER):
    buckle = cel(box(-15, -22, 21, 8, 6), GOLD, inside=fill(box(-6, -14, 12, 0, 3), shade(colour)), depth=3, line=3.5)
    return cel("M-63,-22 Q0,-14 63,-22 L66,2 Q0,12 -66,2 Z", colour, depth=4) + buckle


def scarf(colour):
    end = cel(taper("-34,-130 -56,-100 -44,-62", 30, 40, 30), shade(colour), depth=4)
    return end + cel("M-66,-164 L66,-164 Q80,-128 6,-108 Q-78,-126 -66,-164 Z", colour, depth=6,
                     inside=stroke("M-44,-138 Q4,-118 50,-140", shade(shade(colour)), 3))


def armour(look):
    rim = "M-72,-70 Q-30,-66 3,-40 Q36,-66 72,-70"
    plate = cel(f"{rim} L74,-140 L40,-164 L-40,-164 L-74,-140 Z", look.second, depth=14,
                inside=stroke(rim, GOLD, 18) + shine(-36, -104, 9, 20, 14)
                + stroke("M3,-150 L3,-50", shade(look.second)))
    collar = scarf(look.accent).at(0, -22, squash=0.9)
    return torso(look.main, NOTHING) + plate + belt() + jewel(3, -92, 12, look.accent) + collar


def bodice(look):
    lacing = stroke("M-14,-76 L18,-60 L-14,-44 L18,-28 M18,-76 L-14,-60 L18,-44 L-14,-28", GOLD, 3.5)
    corset = cel("M-80,-104 Q-30,-108 2,-84 Q34,-108 80,-104 L80,20 L-80,20 Z", look.main, inside=lacing, depth=18)
    collar = cel(f"M-60,-164 {scallops('-66,-146 0,-108 66,-146', 6, 14)} L60,-164 Z", look.second, depth=3, line=3.5)
    return torso(look.second, corset) + collar + bow(look.accent, 0.66).at(3, -120) + cord("M-60,-4 Q0,8 60,-4",
                                                                                         look.accent, 10)


def tunic(look):
    shirt = cel("M-24,-170 L28,-170 L20,10 L-14,10 Z", look.second, depth=3, line=3)
    trim = stroke("M-30,-170 L-20,10 M34,-170 L26,10", GOLD, 4)
    strap = cord("M56,-146 L-56,-30", LEATHER, 14) + gem(-4, -84, 8, GOLD)
    return torso(look.main, shirt + trim + strap) + belt() + scarf(look.accent)


def fur_vest(look):
    ruff = cel(lobed(0, -140, 90, 36, 13, 1.3), look.second, depth=8)
    return torso(look.main, cord("M-56,-130 L56,-30 M56,-130 L-56,-30", LEATHER, 13)) + belt() + ruff + jewel(
        0, -78, 10, look.accent)


def fur_capelet(look):
    pompom = cord("M6,-120 L16,-84", look.accent, 3) + cel(lobed(17, -74, 13, 13, 7, 1.3), WHITE, depth=4, line=3)
    return (torso(look.main, fill(box(-20, -150, 20, 12), look.second)) + cord("M-60,-6 Q0,8 60,-6", GOLD, 9)
            + pompom.paired() + cel(lobed(0, -140, 92, 36, 13, 1.3), WHITE, depth=8) + jewel(0, -120, 11, look.accent))


def kimono(look):
    collar = cord("M-38,-168 L10,-92", look.accent, 11) + cord("M42,-168 L-26,-60", look.accent, 11)
    under = fill("M-36,-170 L40,-170 L2,-104 Z", look.skin)
    sash = cel(box(-66, -58, 66, 6, 8), look.accent, inside=stroke("M-66,-48 L66,-48 M-66,-4 L66,-4", GOLD, 4), depth=7)
    return torso(look.second, under + collar) + sash + cord("M-64,-26 L64,-26", WHITE, 4) + bow(GOLD, 0.5).at(4, -26)


def coat(look):
    shirt = cel("M-34,-170 L38,-170 L30,10 L-26,10 Z", look.second, depth=4, line=3)
    lapel = cel("M30,-166 L70,-146 L50,-116 L58,-104 L26,-56 Z", shade(look.main), depth=3, line=3,
                inside=stroke("M70,-146 L50,-116 L58,-104 L26,-56", GOLD, 11)) + gem(44, -48, 6, GOLD)
    jabot = stack(cel(lobed(2, y, width, 14, 7, 1.3), WHITE, depth=3, line=3) for y, width in ((-92, 15), (-112, 22)))
    return torso(look.main, shirt + lapel.paired()) + jabot + jewel(2, -132, 9, look.accent) + belt()


def vestment(look):
    stole = cel(box(-20, -150, 24, 12), look.main, inside=stroke("M-13,-150 L-13,12 M17,-150 L17,12", GOLD, 3), depth=3)
    hem = "M-96,-108 Q-50,-78 2,-116 Q54,-78 96,-108"
    capelet = cel(f"{hem} Q84,-160 34,-168 L-34,-168 Q-84,-160 -96,-108 Z", look.second, inside=stroke(hem, GOLD, 18))
    return (torso(look.second, stole + sparkle(2, -58, 16, GOLD)) + cord("M-60,-6 Q0,8 60,-6", GOLD, 9) + capelet
            + jewel(2, -118, 12, look.accent))


def flare(width, length, colour, to=None, inside=NOTHING, frills=0):
    """A skirt with folds; its hem is scalloped when it has frills."""
    hem = f"{-width},{length} 0,{length + 52} {width},{length}"
    edge = scallops(hem, frills, 17) if frills else f"Q{hem.split(' ', 1)[1]}"
    outline = (f"M-58,-14 Q{-width * 0.86},{length * 0.3} {-width},{length} {edge} "
               f"Q{width * 0.86},{length * 0.3} 58,-14 Z")
    folds = stack(fill(taper(f"{share * 56},0 {share * width * 0.85},{length * 0.45} {share * width},{length + 40}",
                             0, 6, 20), shade(shade(colour)), 0.35) for share in (-0.66, -0.24, 0.24, 0.66))
    return cel(outline, colour, to, folds + inside, 13)


def hem_band(width, length, colour, thickness):
    return stroke(f"M{-width},{length - 12} Q0,{length + 40} {width},{length - 12}", colour, thickness)


def hem_stars(width, length, colour):
    hem = points_of(f"{-width},{length} 0,{length + 52} {width},{length}")
    return stack(sparkle(*along(hem, step / 8), 12 if step % 2 else 7, colour) for step in range(1, 8))


def frilled(look):
    trim = hem_band(126, 72, GOLD, 5) + hem_stars(116, 40, light(look.accent, 0.3))
    return flare(138, 84, look.second, frills=10) + flare(126, 70, look.main, inside=trim)


def apron(look):
    pocket = cel("M-18,28 L22,28 Q24,60 2,60 Q-20,60 -18,28 Z", look.accent, depth=3, line=3)
    return (flare(138, 104, WHITE, frills=10) + flare(128, 90, look.main, inside=hem_band(128, 90, look.accent, 7))
            + cel(f"M-42,-8 {scallops('-72,60 0,116 72,60', 6, 12)} L42,-8 Z", WHITE, inside=pocket, depth=6))


def gown(look):
    edge = "M8,-14 C30,70 60,150 112,194"
    over = cel(f"{edge} Q150,186 176,160 Q140,50 58,-14 Z", look.main, light(look.accent, 0.2), depth=12,
               inside=stroke(edge, GOLD, 18) + sparkle(120, 144, 16) + sparkle(92, 84, 9) + sparkle(146, 150, 6))
    return (flare(158, 172, light(look.main, 0.6), frills=12)
            + flare(140, 140, look.second, inside=hem_band(140, 140, GOLD, 5) + hem_stars(120, 100, GOLD), frills=10)
            + over.paired())


def tassets(look):
    rim = "M30,58 Q76,62 108,36"
    plate = cel(f"M22,-6 L{rim[1:]} Q92,0 62,-14 Z", look.second, inside=stroke(rim, GOLD, 15) + shine(52, 16, 6, 14))
    tabard = cel(symmetric("M0,0 L28,0 L32,88 L0,112"), look.accent, depth=5,
                 inside=stroke("M-23,0 L-26,84 L0,102 L26,84 L23,0", GOLD, 3.5) + sparkle(0, 60, 16, GOLD))
    return flare(108, 66, look.main, inside=hem_band(108, 66, GOLD, 5)) + tabard + plate.paired()


def hakama(look):
    pleats = stack(stroke(f"M{x * 0.4},0 L{x},220", shade(shade(look.main)), 3) for x in range(-120, 121, 48))
    return flare(128, 150, look.main, inside=pleats + hem_band(128, 150, GOLD, 4) + hem_stars(112, 112, GOLD))


def shorts(look):
    leg = cel("M0,-10 L62,-10 Q84,30 84,68 Q46,82 8,72 L0,44 Z", look.trousers, depth=10)
    edge = "M14,-8 L26,46 Q66,50 94,26"
    flap = cel(f"{edge} Q82,0 62,-14 Z", look.main, inside=stroke(edge, GOLD, 13), depth=7)
    pouch = cel(box(-22, -18, 22, 22, 10), LEATHER, depth=5) + cel("M-23,-18 L23,-18 Q22,4 0,6 Q-22,4 -23,-18 Z",
                                                                  light(LEATHER, 0.2), depth=2) + gem(0, 2, 4, GOLD)
    return (leg + flap).paired() + pouch.at(-68, 22, 14)


def plain_arm(colour):
    return cel("M-22,0 C-22,-28 22,-28 22,0 L20,72 C20,96 -20,96 -20,72 Z", colour, depth=8)


def forearm(colour, cuff):
    return (cel("M-20,0 C-20,-24 20,-24 20,0 L18,60 L-18,60 Z", colour, depth=7)
            + cel(box(-24, 36, 24, 58, 7), cuff, inside=stroke("M-24,42 L24,42", GOLD, 3.5), depth=4))


def puffed(look):
    puff = cel(oval(0, 14, 35, 36), look.second, inside=stroke("M-12,-14 Q-20,14 -10,44 M12,-14 Q20,14 10,44",
                                                               shade(look.second), 3))
    return plain_arm(look.skin) + cord("M-22,48 L22,48", look.accent, 7) + puff, forearm(look.skin, look.main)


def fitted(look):
    return plain_arm(look.main), forearm(look.main, look.boots)


def plated(look):
    rim = "M-42,26 Q0,46 42,26"
    pauldron = cel(f"{rim} C46,-48 -46,-48 -42,26 Z", look.second, inside=stroke(rim, GOLD, 17) + shine(-14, -6, 13, 7))
    return plain_arm(look.main) + pauldron, forearm(look.second, look.second)


def flowing(look):
    rim = "M-62,66 Q-8,72 34,52"
    bell = cel(f"{rim} Q24,26 20,0 C20,-24 -20,-24 -20,0 Q-30,36 -62,66 Z", look.second,
               inside=stroke(rim, look.main, 28) + stroke(rim, GOLD, 4).at(0, -16))
    return plain_arm(look.second), bell


def hand(look):
    fingers = stroke("M-7,10 L-7,20 M5,11 L5,21", shade(shade(look.skin)), 2.6)
    return cel(oval(0, 0, 23, 22), look.skin, inside=fingers, depth=5, line=4)


def leg(look):
    """The right leg, 215 units from hip to sole."""
    top = look.boot_top
    limb = cel("M-32,0 L32,0 Q32,90 22,190 L-22,190 Q-32,90 -32,0 Z", look.stockings or look.skin, depth=11)
    sole = stroke("M-30,213 L50,213", shade(shade(look.boots)), 14) + shine(20, 186, 12, 5, 20, 0.55)
    boot = cel(f"M-29,{top} L29,{top} L24,170 C50,178 52,200 46,214 L-24,214 Q-32,196 -25,170 Z", look.boots,
               inside=sole)
    cuff = cel(f"M-33,{top - 12} Q0,{top - 4} 33,{top - 12} L30,{top + 14} Q0,{top + 22} -30,{top + 14} Z",
               look.second, depth=5, inside=stroke(f"M-32,{top + 9} Q0,{top + 17} 32,{top + 9}", GOLD, 5))
    return limb + boot + cuff + gem(4, top + 32, 6, look.accent)


def cape(colour, lining):
    """Hangs from the neck."""
    hem = "M-196,270 Q-150,318 -92,300 Q-40,336 20,310 Q90,330 152,284"
    folds = stack(fill(taper(f"{x * 0.3},20 {x * 0.8},170 {x},330", 0, 14, 34), shade(shade(lining)), 0.5)
                  for x in (-150, -90, 110))
    return cel(f"{hem} C130,170 110,40 56,0 L-56,0 C-120,40 -140,170 -196,270 Z", colour, lining,
               folds + stroke(hem, GOLD, 18), 14)


def feathered_wing(colour, tips, size):
    """A right wing, from its root."""
    spine = points_of("10,0 60,-20 90,-110 170,-130")
    plumes = [(along(spine, share), 172 - share * 108) for share in (0.1, 0.28, 0.46, 0.62, 0.76, 0.88, 0.97)]
    flight = stack(feather(tips, colour).at(x, y, turn, 0.7 + index * 0.07)
                   for index, ((x, y), turn) in enumerate(plumes))
    coverts = stack(feather(colour).at(x, y, turn, 0.5) for (x, y), turn in plumes)
    return (flight + coverts + cel(taper("0,6 60,-20 80,-116 196,-142", 40, 50, 44, 0), colour, depth=6)).at(scale=size)


def bat_wing(bone, skin, size):
    """A right wing, from its root."""
    ribs = stroke("M120,-150 Q200,-90 216,10 M120,-150 Q140,-60 120,50", bone, 7)
    web = cel("M0,0 L120,-150 Q230,-160 290,-70 Q226,-66 216,10 Q156,-14 120,50 Q70,10 0,40 Z", skin, light(skin, 0.25),
              ribs, 12)
    claw = cel("M108,-150 L122,-190 L136,-150 Z", "#fff2dc", depth=3, line=3.5)
    return (web + claw + cord("M0,4 Q70,-50 120,-150 Q230,-160 288,-72", bone, 11)).at(scale=size)


def brush_tail(colour, tip):
    """A fox's tail, curling up to the right."""
    end = fill("M120,-330 L330,-330 L330,-130 L230,-150 L214,-118 L190,-160 L160,-140 L156,-184 L110,-180 Z", tip)
    return cel(taper("0,0 150,30 220,-100 196,-270", 30, 170, 190, 0), colour, inside=end, depth=16)


def scaled_tail(colour, fin):
    """A dragon's tail, curling up to the right."""
    spine = "0,0 110,110 230,60 220,-90"
    spikes = stack(cel("M-20,0 L0,-58 L20,0 Z", fin, depth=4).at(*along(points_of(spine), share), turn, size)
                   for share, turn, size in ((0.38, 10, 1), (0.56, -20, 0.85), (0.74, -56, 0.7)))
    barb = cel(symmetric("M0,-66 Q14,-30 36,-4 L0,8"), fin, depth=5).at(221, -76)
    return spikes + barb + cel(taper(spine, 84, 70, 44, 12), colour, depth=12)
