#!/usr/bin/env python3
"""Synthesises the game's sound effects into assets/AudioClip/ as 16-bit mono WAV files.

The sounds are made here from sine tones and noise so they can be regenerated at any
time and carry no licence question. Run: python3 scripts/make_sounds.py
"""
import math
import os
import random
import struct
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "AudioClip")


def envelope(i, n, attack=0.01, release=0.3):
    t = i / RATE
    length = n / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, (length - t) / (length * release)) if release > 0 else 1.0
    return max(0.0, a * r)


def tone(freqs, seconds, volume=0.5, shape="sine", release=0.4):
    n = int(seconds * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        f = freqs[min(len(freqs) - 1, int(i * len(freqs) / n))]
        phase = 2 * math.pi * f * t
        if shape == "square":
            v = 1.0 if math.sin(phase) >= 0 else -1.0
            v *= 0.5
        elif shape == "triangle":
            v = 2 / math.pi * math.asin(math.sin(phase))
        else:
            v = math.sin(phase) + 0.3 * math.sin(2 * phase)
        out.append(v * volume * envelope(i, n, release=release))
    return out


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def delay(track, seconds):
    return [0.0] * int(seconds * RATE) + track


def noise_sweep(seconds, volume=0.3):
    rng = random.Random(7)
    n = int(seconds * RATE)
    out, last = [], 0.0
    for i in range(n):
        k = 0.05 + 0.6 * i / n  # a low-pass that opens up: a "whoosh"
        last += k * (rng.uniform(-1, 1) - last)
        out.append(last * volume * math.sin(math.pi * i / n))
    return out


def write(name, samples):
    os.makedirs(OUT, exist_ok=True)
    peak = max(1e-6, max(abs(s) for s in samples))
    scale = min(1.0, 0.9 / peak)
    path = os.path.join(OUT, name + ".wav")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(s * scale * 32767)) for s in samples))
    print("wrote", os.path.relpath(path))


def main():
    c5, e5, g5, c6 = 523.25, 659.25, 783.99, 1046.5
    write("level_complete", mix(tone([c5], 0.18), delay(tone([e5], 0.18), 0.12), delay(tone([g5], 0.2), 0.24),
                                delay(tone([c6], 0.5, release=0.7), 0.36)))
    write("coin_reward_open", mix(*[delay(tone([1568 + 200 * k], 0.09, 0.35, "triangle"), 0.06 * k) for k in range(6)]))
    write("page_slide", noise_sweep(0.28))
    write("car_select", tone([880, 1320], 0.12, 0.4, "triangle"))
    write("skin_unlock_select", tone([1200], 0.06, 0.35, "square", release=0.6))
    write("car_reward_get", mix(tone([g5], 0.15), delay(tone([c6], 0.15), 0.1), delay(tone([1318.5], 0.4, release=0.7), 0.2)))
    write("按钮", tone([660, 990], 0.07, 0.4, "triangle", release=0.6))
    # The answers to a swipe: soft and low when nothing moves, a bright knock on an arrow,
    # a rising chirp for a car joining, a short breath of noise when the train sets off.
    write("blocked", tone([196, 165], 0.12, 0.25, "sine", release=0.7))
    write("arrow_hit", mix(tone([1175], 0.05, 0.35, "square", release=0.8), delay(tone([880], 0.09, 0.3, "triangle"), 0.04)))
    write("car_collect", tone([784, 1047, 1319], 0.14, 0.35, "triangle", release=0.5))
    write("move_start", noise_sweep(0.1, 0.2))


if __name__ == "__main__":
    main()
