"""Interface and battle effects. A recipe is a list of (time, gain, samples) layers."""

from .synth import BRIGHT, HOLLOW, SOFT, bell, harp, horn, in_room, layered, levelled, noise, pitch_of, strings, tone

# These play before anything is downloaded, so they are built in too.
FIRST_NEEDED = ("Select", "Button_OK", "Button_Cancel", "Button_Menu")


def run(notes, step=0.07, ring=0.45, instrument=bell, at=0.0, gain=1.0):
    return [(at + i * step, gain, instrument(pitch_of(note), ring)) for i, note in enumerate(notes.split())]


def chord(notes, at, ring=0.8, instrument=horn):
    return run(notes, 0, ring, instrument, at, 0.6)


def thud(pitch, length=0.18, at=0.0, gain=1.0):
    return [(at, gain, tone(length, pitch, pitch / 3, SOFT, decay=4)), (at, gain / 2, noise(0.06, pitch * 7, decay=5))]


def swish(start, end, length=0.18, at=0.0, gain=1.0):
    return [(at, gain, noise(length, start, end, 0.6, attack=length * 0.35, decay=2.5))]


def clang(pitch, length=0.3, at=0.0, gain=0.5):
    partials = [(at, gain / n, tone(length, pitch * ratio, decay=5 + n)) for n, ratio in enumerate((1, 1.52, 2.37), 1)]
    return partials + [(at, gain, noise(0.03, 3000, decay=4))]


def glide(start, end, length, at=0.0, gain=0.5, harmonics=SOFT, **more):
    return [(at, gain, tone(length, start, end, harmonics, decay=2, **more))]


def blast(length, pitch, at=0.0):
    return [(at, 1, noise(length, pitch, 70, decay=4))] + thud(110, length * 0.6, at)


def series(count, step, make):
    return [layer for i in range(count) for layer in make(i, i * step)]


def cut(pitch, at=0.0):
    lands = at + 0.05
    return swish(pitch, pitch / 4, 0.16, at) + clang(pitch * 0.6, 0.14, lands, 0.22) + thud(190, 0.1, lands, 0.5)


def shot(pitch, at=0.0):
    return [(at, 1, noise(0.14, pitch, 300, decay=6))] + thud(220, 0.1, at, 0.7)


def saw(pitch):
    return glide(pitch, pitch * 1.6, 0.45, 0, 0.6, BRIGHT, vibrato=0.25, speed=38) + swish(1400, 2600, 0.45, gain=0.5)


def thunder(length):
    return series(4, 0.035, lambda i, at: [(at, 0.7, noise(0.05, 3300 - i * 400, decay=3))]) + blast(length, 900, 0.08)


def gale(pitch):
    return [(0, 1, noise(0.7, pitch, pitch * 2.4, 0.2, attack=0.25, decay=1, release=0.3))]


def interface():
    return {
        "Select": run("G5 D6", 0.04, 0.16), "Button_OK": run("E5 B5", 0.055, 0.2),
        "Button_Cancel": run("D5 G4", 0.06, 0.2), "Button_Menu": run("C5 G5 C6", 0.045, 0.25),
        "Equip_On": thud(240, 0.1) + clang(1100, 0.22, 0.05), "Equip_Off": clang(800, 0.12) + swish(1800, 600),
        "Equip_Set": clang(900, 0.15) + clang(1200, 0.2, 0.09) + run("G5 C6", at=0.18, gain=0.6),
        "Equip_Fusion": glide(220, 880, 0.45, vibrato=0.04, speed=14) + run("A5 C#6 E6", at=0.4),
        "Equip_Strengthen": series(2, 0.18, lambda i, at: clang(880, 0.3, at, 0.9)) + run("E6 A6", at=0.38, gain=0.6),
        "Equip_Disassemble": thud(180) + series(4, 0.06, lambda i, at: clang(1500 - i * 230, 0.15, at, 0.4)),
        "Equip_Victim": swish(300, 1500, 0.6) + run("A4 C5 E5 G#5", 0.11, 0.6, gain=0.5),
        "RewardBox_Open": thud(160) + swish(400, 2800, 0.35, 0.08, 0.6) + run("C6 E6", at=0.3, gain=0.6),
        "RewardBox_Result_Nomal": run("C5 E5 G5 C6", 0.08),
        "RewardBox_Result_Rare": run("D5 F#5 A5 D6 F#6 A6", 0.07, 0.7) + chord("D4 A4 F#5", 0.3, 0.6, strings),
        "Character_Lvup": run("G4 C5 E5", 0.1, 0.09, horn) + chord("C5 E5 G5", 0.3, 0.5)
            + run("C6 E6 G6", at=0.3, gain=0.4),
        "Character_Traning": run("C5 G5", 0.07, 0.3), "Character_Traning2": run("C5 G5 C6 E6"),
        "Character_Traning3": run("C5 E5 G5 C6 E6 G6", 0.06) + chord("C4 G4 E5", 0.3, 0.4),
        "Character_Awaken1": swish(250, 3000, 0.8, gain=0.6) + run("D4 A4 D5 E5 A5 D6", 0.1, 0.3, harp),
        "Character_Awaken2": thud(120, 0.4) + chord("D4 A4 D5 F#5", 0) + run("A5 D6 F#6 A6", at=0.1, gain=0.5),
        "Shop": run("A5 E6 A6", 0.05, 0.35),
        "Shop2": series(5, 0.05, lambda i, at: clang(1700 + i % 3 * 260, 0.16, at)),
        "Gacha_Result": swish(500, 3000, 0.25, gain=0.5) + run("E5 G#5 B5 E6", 0.05, 0.6, at=0.15),
        "Gacha_Buff": run("B5 E6 B5 E6 G#6", 0.05, 0.3),
        "Unlock": clang(700, 0.08) + thud(300, at=0.1) + run("F5 C6 F6", at=0.2),
        "Character_Get": run("F4 A4 C5 F5", 0.11, 0.1, horn) + chord("F4 C5 A5", 0.46)
            + run("C6 F6 A6", at=0.5, gain=0.4),
        "Victory": run("C5 G4 C5 E5", 0.13, 0.11, horn) + chord("B4 D5 G5", 0.52, 0.24) + chord("C4 E5 G5 C6", 0.82),
        "Fail": run("E5 D5 B4", 0.24, 0.3, harp) + chord("A3 C4 E4 A4", 0.72, 0.7, strings),
    }


def battle():
    return {
        "Cut1": cut(3000),
        "Cut2": cut(2300),
        "Cut3": cut(3200) + cut(2500, 0.12),
        "Cut4": cut(1700) + thud(120, at=0.06),
        "Pierce1": swish(1200, 3400, 0.1) + thud(330, 0.09, 0.08),
        "Pierce2": swish(900, 3000, 0.14) + thud(260, at=0.11),
        "Chainsaw1": saw(85), "Chainsaw2": saw(120), "Blow1": thud(210), "Blow2": thud(160, 0.24),
        "Blow3": swish(500, 1200, 0.1, gain=0.4) + thud(130, 0.34, 0.07), "Gun1": shot(2600), "Gun2": shot(1700),
        "Gun3": series(3, 0.08, lambda i, at: shot(2400, at)), "Gun4": shot(1300) + blast(0.35, 600),
        "Bomb1": blast(0.5, 1200), "Bomb2": blast(0.75, 800), "Bomb3": blast(0.4, 1400) + blast(0.7, 700, 0.16),
        "Thunder1": thunder(0.5), "Thunder2": thunder(0.85),
        "Ice1": run("B6 F#6 D7", 0.04, 0.25) + shot(3300), "Ice2": run("E7 B6 G6 D7 A6", 0.04, 0.25) + thud(250),
        "blizzard1": gale(600), "blizzard2": gale(850) + run("B6 E7 G6 D7", 0.12, 0.25, gain=0.15),
        "Breath": swish(900, 250, 0.7) + glide(90, 60, 0.6, gain=0.25, harmonics=BRIGHT, vibrato=0.2, speed=27),
        "Laser1": glide(1600, 240, 0.25, harmonics=HOLLOW), "Laser2": glide(400, 1100, 0.45, vibrato=0.12, speed=32),
        "Paper": series(4, 0.06, lambda i, at: swish(2400 + i * 200, 3400, 0.07, at)),
        "Eat": series(3, 0.12, lambda i, at: thud(280 - i * 40, 0.09, at)),
        "Heal": run("F5 A5 C6 G6", 0.08, 0.5), "Buff": glide(330, 990, 0.3) + run("B5 E6", at=0.2, gain=0.5),
        "Buff2": run("D5 G5 A5 D6", 0.05, 0.1, harp), "Debuff": glide(520, 170, 0.4, vibrato=0.07, speed=13),
        "Buff_Cancle": run("E6 Bb5 E5", 0.06, 0.25), "Debuff_Cancle": swish(700, 3000, gain=0.4) + run("G5 D6", at=0.1),
        "Evasion": swish(700, 2600, 0.2), "Guard": clang(620, 0.3, gain=1) + thud(200, 0.1, gain=0.6),
        "Skill": swish(350, 3200, 0.35) + run("A5 E6", 0.04, 0.35, at=0.2, gain=0.4),
        "Spirit": run("E5 A5 B5 E6 F#6", 0.055, 0.2, harp) + gale(900),
    }


def recipes():
    """Each effect's name, layers and peak level. What is heard all the time is kept quiet."""
    for name, layers in interface().items():
        yield name, layers, 0.22 if name in FIRST_NEEDED else 0.4
    for name, layers in battle().items():
        yield f"Battle_{name}", layers, 0.28
    yield "Beaten", thud(180, 0.12), 0.25


def build(out):
    for name, layers, peak in recipes():
        samples = levelled(in_room(layered(*layers), 0.2, 0.18), peak)
        out.sound(f"SE_{name}", samples, "sounds", registry="allFxClips")
        if name in FIRST_NEEDED:
            out.sound(f"SE_{name}", samples)
