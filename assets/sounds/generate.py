#!/usr/bin/env python3
"""Writes the game's sound effects and music loop as 44100 Hz mono 16-bit WAV files.

Everything is synthesised here from oscillators, envelopes and seeded noise, so the files are
reproducible: run `python3 assets/sounds/generate.py` from anywhere and commit the result.
"""
import math
import os
import random
import struct
import wave

RATE = 44100
HERE = os.path.dirname(os.path.abspath(__file__))


def note(name):
    """Frequency of a note like 'C5' or 'F#4' (A4 = 440 Hz)."""
    names = {"C": -9, "C#": -8, "D": -7, "D#": -6, "E": -5, "F": -4, "F#": -3, "G": -2, "G#": -1,
             "A": 0, "A#": 1, "B": 2}
    pitch, octave = name[:-1], int(name[-1])
    return 440.0 * 2 ** ((names[pitch] + 12 * (octave - 4)) / 12)


def square(phase, duty=0.5):
    return 1.0 if (phase % 1.0) < duty else -1.0


def triangle(phase):
    p = phase % 1.0
    return 4 * p - 1 if p < 0.5 else 3 - 4 * p


def sine(phase):
    return math.sin(2 * math.pi * phase)


def env(t, length, attack=0.005, release=0.05):
    """Linear attack, flat, linear release; zero outside [0, length]."""
    if t < 0 or t > length:
        return 0.0
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, (length - t) / release) if release > 0 else 1.0
    return a * r


def sweep(f0, f1, length, wave_fn, curve=1.0):
    """A tone gliding from f0 to f1 Hz; returns samples."""
    out, phase = [], 0.0
    n = int(length * RATE)
    for i in range(n):
        x = (i / n) ** curve
        f = f0 + (f1 - f0) * x
        phase += f / RATE
        out.append(wave_fn(phase))
    return out


def mix(length, *parts):
    """Adds (offset_seconds, samples, gain) parts into one buffer of `length` seconds."""
    buf = [0.0] * int(length * RATE)
    for offset, samples, gain in parts:
        start = int(offset * RATE)
        for i, s in enumerate(samples):
            if 0 <= start + i < len(buf):
                buf[start + i] += s * gain
    return buf


def shape(samples, fn):
    return [s * fn(i / RATE) for i, s in enumerate(samples)]


def noise(length, seed):
    rnd = random.Random(seed)
    return [rnd.uniform(-1, 1) for _ in range(int(length * RATE))]


def lowpass(samples, cutoff):
    a = 1 - math.exp(-2 * math.pi * cutoff / RATE)
    out, y = [], 0.0
    for s in samples:
        y += a * (s - y)
        out.append(y)
    return out


def tone(freq, length, wave_fn=sine, attack=0.005, release=0.05, decay=0.0):
    n = int(length * RATE)
    return [wave_fn(freq * i / RATE) * env(i / RATE, length, attack, release) * math.exp(-decay * i / RATE)
            for i in range(n)]


def write(name, samples, peak=0.8):
    top = max(1e-9, max(abs(s) for s in samples))
    scale = peak / top
    frames = b"".join(struct.pack("<h", int(round(max(-1, min(1, s * scale)) * 32767))) for s in samples)
    with wave.open(os.path.join(HERE, name), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


# ---- effects -----------------------------------------------------------------------------------

def jump():
    length = 0.2
    s = sweep(280, 760, length, lambda p: square(p, 0.25), curve=0.6)
    return shape(s, lambda t: env(t, length, 0.004, 0.08) * (1 - 0.5 * t / length))


def die():
    length = 0.7
    out, phase = [], 0.0
    for i in range(int(length * RATE)):
        t = i / RATE
        f = 620 * (1 - t / length) ** 1.5 + 90 + 18 * math.sin(2 * math.pi * 11 * t)
        phase += f / RATE
        out.append((0.6 * square(phase, 0.5) + 0.4 * triangle(phase)) * env(t, length, 0.005, 0.2))
    return out


def win():
    seq = [("C5", 0.0, 0.12), ("E5", 0.12, 0.12), ("G5", 0.24, 0.12), ("C6", 0.36, 0.55)]
    parts = []
    for n, at, ln in seq:
        parts.append((at, tone(note(n), ln, lambda p: square(p, 0.25), 0.004, 0.08), 0.5))
        parts.append((at, tone(note(n) / 2, ln, triangle, 0.004, 0.08), 0.4))
    parts.append((0.36, tone(note("G5"), 0.55, lambda p: square(p, 0.125), 0.004, 0.2, decay=2), 0.25))
    return mix(0.95, *parts)


def click():
    length = 0.05
    n = lowpass(noise(length, 1), 5000)
    return mix(length, (0, shape(n, lambda t: math.exp(-t * 120)), 0.6),
               (0, tone(1500, length, sine, 0.001, 0.02, decay=80), 0.7))


def diamond(first, second):
    return mix(0.4, (0, tone(note(first), 0.08, sine, 0.002, 0.02), 0.7),
               (0.07, tone(note(second), 0.3, sine, 0.002, 0.2, decay=6), 0.7),
               (0.07, tone(note(second) * 2, 0.25, sine, 0.002, 0.2, decay=10), 0.25))


def door():
    length = 0.8
    rumble = shape(lowpass(noise(length, 2), 180), lambda t: env(t, length, 0.05, 0.3))
    rise = shape(sweep(140, 320, length, triangle), lambda t: env(t, length, 0.05, 0.3))
    chime = tone(note("E5"), 0.35, sine, 0.005, 0.25, decay=5)
    return mix(length + 0.1, (0, rumble, 1.2), (0, rise, 0.4), (0.5, chime, 0.35))


def switch():
    return mix(0.16, (0, tone(800, 0.04, lambda p: square(p, 0.5), 0.001, 0.02, decay=40), 0.5),
               (0.06, tone(1200, 0.06, lambda p: square(p, 0.5), 0.001, 0.03, decay=30), 0.5))


def lever():
    parts = []
    for k in range(4):
        tick = shape(lowpass(noise(0.025, 10 + k), 3500), lambda t: math.exp(-t * 200))
        parts.append((0.06 * k, tick, 0.8))
    parts.append((0.24, tone(110, 0.15, triangle, 0.002, 0.08, decay=18), 0.9))
    return mix(0.42, *parts)


def freeze():
    length = 0.7
    hiss = shape(noise(length, 3), lambda t: env(t, length, 0.01, 0.4) * 0.25)
    hiss = [h - l for h, l in zip(hiss, lowpass(hiss, 4000))]  # keep the bright part
    parts = [(0, hiss, 1.0)]
    for k, f in enumerate([2637, 2349, 1976, 1568, 1319]):
        parts.append((0.09 * k, tone(f, 0.25, sine, 0.002, 0.2, decay=9), 0.35))
    return mix(length + 0.1, *parts)


def melt():
    length = 0.8
    out, phase = [], 0.0
    for i in range(int(length * RATE)):
        t = i / RATE
        f = 260 + 140 * math.sin(2 * math.pi * (9 - 6 * t) * t) * (1 - t / length)
        phase += f / RATE
        out.append(sine(phase) * env(t, length, 0.02, 0.3))
    drip = tone(note("A5"), 0.12, sine, 0.002, 0.08, decay=20)
    return mix(length + 0.1, (0, out, 0.7), (0.55, drip, 0.3))


def chain():
    parts = []
    rnd = random.Random(4)
    for k in range(5):
        at = 0.07 * k + rnd.uniform(0, 0.015)
        clink = mix(0.12, *[(0, tone(f * rnd.uniform(0.97, 1.03), 0.12, sine, 0.001, 0.06, decay=45), g)
                            for f, g in ((2100, 0.5), (2870, 0.35), (3950, 0.25))])
        parts.append((at, clink, 0.8 if k % 2 == 0 else 0.55))
    return mix(0.5, *parts)


# ---- music -------------------------------------------------------------------------------------

def music():
    """Eight seconds at 120 beats a minute: C, A minor, F, G, one bar each, then it loops."""
    beat = 0.5
    length = 16 * beat
    bars = [("C3", ["C5", "E5", "G5", "E5", "C5", "E5", "G5", "C6"]),
            ("A2", ["A4", "C5", "E5", "C5", "A4", "C5", "E5", "A5"]),
            ("F2", ["F4", "A4", "C5", "A4", "F4", "A4", "C5", "F5"]),
            ("G2", ["G4", "B4", "D5", "B4", "G4", "B4", "D5", "G5"])]
    tune = ["E5", "G5", "A5", "G5", "E5", "D5", "C5", "D5",
            "E5", "C5", "A4", "C5", "E5", "D5", "C5", "A4",
            "F5", "A5", "C6", "A5", "F5", "E5", "D5", "C5",
            "D5", "G5", "B5", "G5", "F5", "E5", "D5", "B4"]
    parts = []
    for b, (bass, arp) in enumerate(bars):
        start = 4 * beat * b
        for k in range(4):  # bass on every beat, octave jump on the off-beats
            f = note(bass) * (2 if k % 2 else 1)
            parts.append((start + k * beat, tone(f, beat * 0.9, triangle, 0.005, 0.08), 0.45))
        for k, n in enumerate(arp):  # soft eighth-note arpeggio
            parts.append((start + k * beat / 2, tone(note(n), beat * 0.45, lambda p: square(p, 0.125),
                                                     0.003, 0.1, decay=4), 0.12))
    for k, n in enumerate(tune):  # lead in eighth notes, slightly detached
        parts.append((k * beat / 2, tone(note(n), beat / 2 * 0.9, lambda p: square(p, 0.25), 0.004, 0.06), 0.22))
    for k in range(32):  # hi-hat on eighths, accent on the off-beat
        hat = shape(noise(0.04, 100 + k), lambda t: math.exp(-t * 90))
        hat = [h - l for h, l in zip(hat, lowpass(hat, 6000))]
        parts.append((k * beat / 2, hat, 0.35 if k % 2 else 0.2))
    for k in range(8):  # soft kick on beats 1 and 3
        kick = shape(sweep(120, 45, 0.15, sine), lambda t: math.exp(-t * 18))
        parts.append((k * 2 * beat, kick, 0.6))
    return mix(length, *parts)


def main():
    write("jump.wav", jump())
    write("die.wav", die())
    write("win.wav", win())
    write("click.wav", click())
    write("diamond_1.wav", diamond("B5", "E6"))
    write("diamond_2.wav", diamond("C6", "F6"))
    write("door_open.wav", door())
    write("switch.wav", switch())
    write("lever.wav", lever())
    write("freeze.wav", freeze())
    write("melt.wav", melt())
    write("chain.wav", chain())
    write("music_loop.wav", music(), peak=0.7)


if __name__ == "__main__":
    main()
