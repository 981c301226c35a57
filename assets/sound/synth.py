"""A small synthesiser. A sound is a list of samples at RATE; times are in seconds and pitches are MIDI numbers."""

import functools
import math
import random

RATE = 22050
TURN = 2 * math.pi

SINE = (1,)
SOFT = (1, 0.25, 0.08)
HOLLOW = (1, 0, 0.3, 0, 0.12, 0, 0.04)
BRIGHT = (1, 0.55, 0.33, 0.2, 0.12, 0.07, 0.04)


def hertz(pitch):
    return 440 * 2 ** ((pitch - 69) / 12)


def pitch_of(name):
    """C4 is 60; F#5 and Bb3 work too."""
    return "C D EF G A B".index(name[0]) + name.count("#") - name.count("b") + 12 * (int(name[-1]) + 1)


@functools.cache
def _cycle(harmonics):
    return [sum(level * math.sin(TURN * n * i / 2048) for n, level in enumerate(harmonics, 1)) for i in range(2048)]


def shaped(samples, attack=0.004, decay=0.0, release=0.02):
    """`decay` is how many times the level falls by e over the whole sound."""
    count, rise, fall = len(samples), attack * RATE, release * RATE
    return [sample * min(1, i / rise, (count - 1 - i) / fall) * math.exp(-decay * i / count)
            for i, sample in enumerate(samples)]


def tone(length, start, end=None, harmonics=SINE, vibrato=0.0, speed=5.5, **envelope):
    """Glides from `start` to `end` hertz."""
    count, ratio = int(length * RATE), (end or start) / start
    cycle = _cycle(harmonics[:max(1, int(RATE * 0.45 / max(start, start * ratio)))])
    phase, samples = 0.0, []
    for i in range(count):
        phase += start * ratio ** (i / count) * (1 + vibrato * math.sin(TURN * speed * i / RATE)) / RATE
        samples.append(cycle[int(phase * 2048) & 2047])
    return shaped(samples, **envelope)


def noise(length, start, end=None, width=1.0, **envelope):
    """A band of noise that glides from `start` to `end` hertz (at most 3500); a small `width` whistles."""
    count, ratio, draws = int(length * RATE), (end or start) / start, random.Random(int(start))
    low, band, samples = 0.0, 0.0, []
    for i in range(count):
        step = 2 * math.sin(math.pi * start * ratio ** (i / count) / RATE)
        low += step * band
        band += step * (draws.uniform(-1, 1) - low - width * band)
        samples.append(band)
    return shaped(levelled(samples, 1), **envelope)


def add(track, at, samples, gain=1.0):
    start = int(at * RATE)
    end = start + len(samples)
    track += [0.0] * (end - len(track))
    track[start:end] = [old + new * gain for old, new in zip(track[start:end], samples)]


def layered(*layers):
    """Each layer is (time, gain, samples)."""
    track = []
    for at, gain, samples in layers:
        add(track, at, samples, gain)
    return track


def levelled(samples, peak):
    gain = peak / max(map(abs, samples))
    return [sample * gain for sample in samples]


def in_room(samples, wet, tail):
    """Adds reverberation that has died away `tail` seconds after the sound."""
    dry = samples + [0.0] * int(tail * RATE)
    # Echoes are duller than their source.
    dull = [(a + b + c) / 3 for a, b, c in zip(dry, [0.0] + dry, [0.0, 0.0] + dry)]
    for delay in (661, 823, 977, 1129, 1361):
        feedback, echo = 0.003 ** (delay / RATE / tail), [0.0] * delay + dull[:-delay]
        for i in range(delay, len(echo), delay):
            echo[i:i + delay] = [a + b * feedback for a, b in zip(echo[i:i + delay], echo[i - delay:i])]
        add(dry, 0, echo, wet / 3)
    return dry


def _struck(pitch, length, partials):
    base = hertz(pitch)
    return layered(*((0, level, tone(length, base * ratio, decay=decay)) for ratio, level, decay in partials
                     if base * ratio < RATE * 0.4))


# Instruments: (pitch, length) to samples, which callers must not change.

@functools.cache
def bell(pitch, length):
    return _struck(pitch, length, ((1, 1, 5), (2, 0.3, 8), (3.01, 0.14, 12), (4.2, 0.06, 18)))


@functools.cache
def harp(pitch, length):
    return _struck(pitch, length + 0.35, ((1, 1, 4.5), (2, 0.45, 7), (3, 0.2, 10), (4, 0.1, 14)))


@functools.cache
def flute(pitch, length):
    return tone(length + 0.06, hertz(pitch), harmonics=SOFT, vibrato=0.004, attack=0.04, decay=0.5, release=0.1)


@functools.cache
def horn(pitch, length):
    return layered(*((0, 0.4, tone(length + 0.03, hertz(pitch) * detune, harmonics=BRIGHT, vibrato=0.003, attack=0.025,
                                   decay=0.6, release=0.07)) for detune in (0.9985, 1.0015)))


@functools.cache
def strings(pitch, length):
    return layered(*((0, 0.3, tone(length + 0.3, hertz(pitch) * detune, harmonics=BRIGHT[:5], attack=0.3, release=0.4))
                     for detune in (0.997, 1, 1.003)))


@functools.cache
def bass(pitch, length):
    return tone(length, hertz(pitch), harmonics=(1, 0.5, 0.2, 0.08), attack=0.008, decay=1.6, release=0.04)
