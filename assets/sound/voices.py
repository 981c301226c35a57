"""Wordless chirps in place of recorded lines: each speaker has a pitch and timbre, each situation a little tune."""

import random

from .synth import HOLLOW, SOFT, hertz, layered, levelled, tone

SYSTEM_SPEAKER = "zorvek"

# Syllables as semitones above the speaker's pitch; the last one is held, and bends by the final number.
PHRASES = {
    "summons_buy": (0, 4, 7, 12, 2), "game_access_home": (4, 0, 7, 2), "illustration_click": (2, 5, 4),
    "spirit_summons": (0, 0, 7, 5), "attack_normal": (7, -4), "enemy_death": (7, 9, 3), "friendly_death": (5, 2, -6),
    "enemy_powerful": (1, 0, 1, -3), "enemy_weak": (7, 4, 7, 1),
}
SYSTEM_PHRASES = {
    "system_attendance_reward": (0, 4, 7, 2), "system_event_reward": (4, 7, 12, 1),
    "system_offline_battle": (7, 4, 9, 2), "system_fast_battle": (0, 7, 12, 3), "system_back_full_B": (5, 5, 0, -2),
}
TIMBRES = (SOFT, HOLLOW[:3], (1, 0.6, 0.15, 0.1), (1, 0.15, 0.35))


def speakers(out):
    heroes = out.rows("SELECT DISTINCT character_model_name AS model FROM character WHERE character_ID < 20000")
    return [SYSTEM_SPEAKER] + [hero["model"] for hero in heroes]


def chirp(speaker, phrase):
    draws = random.Random(speaker)
    base, pace, timbre = draws.uniform(62, 73), draws.uniform(0.07, 0.095), draws.choice(TIMBRES)
    *syllables, held, bend = phrase
    layers = [(i * pace, 0.8, tone(pace * 0.9, hertz(base + step - 1.5), hertz(base + step + 0.5), timbre))
              for i, step in enumerate(syllables)]
    last = tone(0.2, hertz(base + held), hertz(base + held + bend), timbre, 0.015, 11, attack=0.015, release=0.09)
    # The player fades a voice in, which would swallow a first syllable that came at once.
    return levelled(layered((0.06, 1, layered(*layers, (len(syllables) * pace, 1, last)))), 0.2)


def build(out):
    for speaker in speakers(out):
        for situation, phrase in (PHRASES | SYSTEM_PHRASES if speaker == SYSTEM_SPEAKER else PHRASES).items():
            out.sound(f"{speaker}_{situation}", chirp(speaker, phrase), "sounds", registry="allVoiceClips")
