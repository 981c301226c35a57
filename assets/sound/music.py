"""The four looping tunes, sixteen bars of four beats each."""

from collections import namedtuple

from .synth import (RATE, add, bass, bell, flute, harp, horn, in_room, layered, levelled, noise, pitch_of, shaped,
                    strings, tone)

# `melody`: a note and its beats ("E5:1.5", one beat when omitted, "-" rests); bars end with "|".
# `figure`, `walk`: the chord tone of each quaver for the harp and the bass. `drums`: kick, snare or hat each quaver.
Tune = namedtuple("Tune", "tempo lead chords melody figure walk drums")

TUNES = {
    "intro": Tune(
        100, flute, "D A Bm G D G Em A G A F#m Bm G A D D",
        """A4 D5 E5 F#5 | E5:3 C#5 | D5 F#5 B5:1.5 A5:.5 | G5:2 D5:2 | F#5:1.5 G5:.5 A5 D5 | B4 D5 G5 F#5 |
        E5:1.5 F#5:.5 G5 B4 | C#5:2 E5:2 | D5 G5 B5:2 | A5:1.5 G5:.5 E5:2 | C#5 F#5 A5:2 | F#5:1.5 E5:.5 D5:2 |
        B4 D5 G5 B5 | A5:2 E5 C#5 | D5:4 | -:4""", "01234321", "0...2...", ""),
    "home": Tune(
        116, bell, "F C Dm Bb F Am Bb C Bb C Am Dm Gm C F F",
        """A5 C6:.5 A5:.5 G5 F5 | G5:1.5 E5:.5 C5:2 | D5 F5:.5 A5:.5 D6 C6 | Bb5:1.5 A5:.5 F5:2 |
        A5:.5 G5:.5 F5 C5 F5 | E5 A5 C6:2 | D6 Bb5:.5 A5:.5 G5 F5 | G5:3 - | F5:.5 G5:.5 Bb5 D6:2 | C6 G5 E5 G5 |
        A5:.5 C6:.5 E6 C6:2 | D6 A5 F5:2 | G5 Bb5 D6:1.5 Bb5:.5 | C6 Bb5:.5 A5:.5 G5 E5 | F5:3 - | -:2 C5 F5""",
        "0.231.32", "0..02...", "k.h...h."),
    "battle": Tune(
        144, horn, "Am Am F G Am C Dm E F G Em Am F G E E",
        """A4:1.5 E5:1.5 D5:.5 C5:.5 | B4:.5 C5:.5 A4:2 E4 | F4:1.5 C5:1.5 A4 | B4 D5 G5:1.5 D5:.5 |
        E5:1.5 A5:1.5 G5:.5 E5:.5 | G5 E5 C5:2 | D5:1.5 F5:1.5 E5:.5 D5:.5 | E5:2 G#4 B4 | C5 F5 A5:2 |
        G5:1.5 F5:.5 D5:2 | B4 E5 G5:2 | E5:1.5 D5:.5 C5:2 | A4:.5 C5:.5 F5 E5 F5 | G5 D5 B4 D5 | E5:3 D5 |
        B4:2 G#4:2""", "02321323", "00.0.020", "khshkksh"),
    "battle_pvp": Tune(
        152, horn, "Dm Dm Bb C Dm F Gm A Bb C Dm Dm Gm Bb A A",
        """D5:.5 D5:.5 -:.5 A4:.5 D5 E5 | F5:1.5 E5:.5 D5:2 | F5:.5 F5:.5 -:.5 D5:.5 Bb4 D5 | E5:1.5 G5:.5 C5:2 |
        D5:.5 E5:.5 F5 A5:1.5 G5:.5 | F5 C5 A4 C5 | Bb4 D5 G5:1.5 F5:.5 | E5:2 C#5:2 | D5:1.5 F5:1.5 Bb5 |
        G5:1.5 E5:1.5 C5 | F5 E5:.5 F5:.5 A5:2 | D5:3 - | G4 Bb4 D5 G5 | F5:1.5 D5:.5 Bb4:2 | A4 C#5 E5 G5 | E5:3 -""",
        "03230323", "0.00.002", "khskhksh"),
}


def chord_tones(name):
    """Root, third, fifth, octave and tenth, from a root between F3 and E4."""
    root = (pitch_of(name.rstrip("m") + "3") - 53) % 12 + 53
    third = 3 if name.endswith("m") else 4
    return [root + step for step in (0, third, 7, 12, 12 + third)]


def add_melody(track, tune, beat):
    for number, bar in enumerate(tune.melody.split("|")):
        at = number * 4
        for note in bar.split():
            name, _, written = note.partition(":")
            beats = float(written or 1)
            if name != "-":
                add(track, at * beat, tune.lead(pitch_of(name), 1.4 if tune.lead is bell else beats * beat * 0.95), 0.5)
            at += beats
        if at != number * 4 + 4:
            raise ValueError(f"not four beats: {bar}")


def add_backing(track, tune, beat):
    for number, chord in enumerate(tune.chords.split()):
        tones, start = chord_tones(chord), number * 4 * beat
        for pitch in tones[:3]:
            add(track, start, strings(pitch, 4 * beat), 0.1)
        ring = beat * (0.5 if tune.lead is horn else 1.5)
        for quaver, (high, low) in enumerate(zip(tune.figure, tune.walk)):
            if high != ".":
                add(track, start + quaver * beat / 2, harp(tones[int(high)], beat), 0.15 if quaver % 2 else 0.19)
            if low != ".":
                add(track, start + quaver * beat / 2, bass(tones[int(low)] - (24 if low == "2" else 12), ring), 0.3)


def drum_kit():
    hiss = noise(0.06, 3400)
    return {"k": layered((0, 0.55, tone(0.16, 130, 45, decay=4))),
            "s": layered((0, 0.3, noise(0.15, 2200, decay=5)), (0, 0.2, tone(0.09, 210, 160, decay=4))),
            "h": shaped([(a - b) * 0.12 for a, b in zip(hiss, hiss[1:])], decay=5)}


def render(tune):
    beat, track, kit = 60 / tune.tempo, [], drum_kit()
    add_melody(track, tune, beat)
    add_backing(track, tune, beat)
    track = in_room(track, 0.3, 1.6)
    for quaver, drum in enumerate(tune.drums * 16):
        if drum in kit:
            add(track, quaver * beat / 2, kit[drum])
    # What rings past the last bar sounds under the first, so the loop has no seam.
    length = int(64 * beat * RATE)
    loop = track[:length]
    add(loop, 0, track[length:])
    return levelled(loop, 0.55)


def build(out):
    for name, tune in TUNES.items():
        samples = render(tune)
        out.sound(f"bgm_{name}", samples, "sounds", registry="allBgmClips")
        if name == "intro":
            out.sound("bgm_intro", samples)
