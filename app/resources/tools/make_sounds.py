#!/usr/bin/env python3
"""Writes the program's own alarm tones into sound/<language>/: short mono
8-bit wave files, one pattern of beeps per alarm type, under the names the
program and the engine look for."""
import math
import os
import struct
import sys

RATE = 8000

# name -> (pitch in Hz, beeps)
TONES = {
    "lost.wav": (440, 3),
    "outAlarm.wav": (880, 2),
    "motion.wav": (660, 1),
    "analyze.wav": (740, 2),
    "videoAnalyse.wav": (740, 2),
    "cover.wav": (520, 2),
    "diskfull.wav": (330, 3),
    "diskerror.wav": (300, 4),
    "blurCheck.wav": (600, 3),
    "humanDetect.wav": (990, 2),
    "facedetect.wav": (1040, 1),
}


def tone(pitch, beeps):
    samples = bytearray()
    for _ in range(beeps):
        for i in range(int(RATE * 0.12)):
            samples.append(128 + int(90 * math.sin(2 * math.pi * pitch * i / RATE)))
        samples.extend([128] * int(RATE * 0.06))
    return bytes(samples)


def wave(data):
    header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
    fmt = b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE, 1, 8)
    return header + fmt + b"data" + struct.pack("<I", len(data)) + data


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "sound", "en_us")
    os.makedirs(folder, exist_ok=True)
    for name, (pitch, beeps) in TONES.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(wave(tone(pitch, beeps)))


if __name__ == "__main__":
    main()
