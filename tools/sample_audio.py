#!/usr/bin/env python3
"""Writes the sample's sounds: a looping music track, a click, and a sound bank that plays them.

    python3 tools/sample_audio.py [OUTPUT_FOLDER]      (default: tools/output/audio)

Files written:
    music.wav   12 s of mono 22050 Hz music; it loops without a seam and is long enough to be streamed
    click.wav   a 40 ms click for buttons
    Voice.bnk   a sound bank with the events Play_Click, Play_Blip and Stop_Blip; the parameter "Pitch"
                (0 to 100, default 50) bends the blip from half to double speed

The bank is "SBNK", the 32-bit little-endian version 1 and table length, the JSON table, then the media.
Standard library only.
"""

import json
import math
import os
import random
import struct
import sys

RATE = 22050
BANK_MAGIC = b"SBNK"
BANK_VERSION = 1


def wav_bytes(samples, rate=RATE):
    """A mono 16-bit WAV file of samples in -1..1."""
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(s * 32767))))) for s in samples)
    header = struct.pack("<4sI4s4sIHHIIHH4sI", b"RIFF", 36 + len(frames), b"WAVE", b"fmt ", 16, 1, 1, rate,
                         rate * 2, 2, 16, b"data", len(frames))
    return header + frames


def music(seconds=12.0, tempo=160):
    """Four bars of arpeggiated chords over a bass, whole bars so that the loop has no seam."""
    chords = [(57, 60, 64), (53, 57, 60), (48, 52, 55), (55, 59, 62)]  # A minor, F, C, G as MIDI notes.
    beat = 60.0 / tempo
    total = int(seconds * RATE)
    bar = 4
    out = []
    for i in range(total):
        t = i / RATE
        beats = t / beat
        chord = chords[int(beats // bar) % len(chords)]  # One chord a bar of four beats.
        step = int(beats * 2) % 3
        note = chord[step] + 12
        local = (beats * 2) % 1.0
        envelope = math.exp(-local * 4.0)
        hertz = 440.0 * 2 ** ((note - 69) / 12)
        bass = 440.0 * 2 ** ((chord[0] - 24 - 69) / 12)
        sample = 0.30 * envelope * math.sin(2 * math.pi * hertz * t) + 0.18 * math.sin(2 * math.pi * bass * t)
        out.append(sample)
    # Fade the last and first few milliseconds, so the loop point does not click.
    fade = int(0.005 * RATE)
    for i in range(fade):
        out[i] *= i / fade
        out[-1 - i] *= i / fade
    return out


def click(seconds=0.04):
    noise = random.Random(7)
    count = int(seconds * RATE)
    return [0.6 * math.exp(-i / (0.006 * RATE)) * (0.7 * math.sin(2 * math.pi * 2000 * i / RATE) +
                                                  0.3 * (noise.random() * 2 - 1)) for i in range(count)]


def blip(seconds=0.3, hertz=660):
    count = int(seconds * RATE)
    return [0.5 * math.sin(2 * math.pi * hertz * i / RATE) * min(1.0, (count - i) / (0.05 * RATE)) for i in range(count)]


def bank_bytes(media, events, parameters):
    """A bank file of named media (WAV bytes), events and parameter defaults."""
    table = {"media": [], "parameters": parameters, "events": events}
    blob = b""
    for name, data in media:
        table["media"].append({"name": name, "offset": len(blob), "size": len(data)})
        blob += data
    text = json.dumps(table, separators=(",", ":")).encode("utf-8")
    return BANK_MAGIC + struct.pack("<II", BANK_VERSION, len(text)) + text + blob


def sample_bank(click_wav, blip_wav):
    events = {
        "Play_Click": [{"action": "play", "media": "click", "volume": 1.0}],
        "Play_Blip": [{"action": "play", "media": "blip", "volume": 0.8, "spatial": True, "minDistance": 2,
                       "maxDistance": 25, "rtpc": [{"parameter": "Pitch", "property": "pitch",
                                                    "points": [[0, 0.5], [50, 1.0], [100, 2.0]]}]}],
        "Stop_Blip": [{"action": "stop", "event": "Play_Blip"}],
    }
    return bank_bytes([("click", click_wav), ("blip", blip_wav)], events, {"Pitch": {"default": 50}})


def main(argv):
    folder = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "output", "audio")
    os.makedirs(folder, exist_ok=True)
    click_wav = wav_bytes(click())
    files = {
        "music.wav": wav_bytes(music()),
        "click.wav": click_wav,
        "Voice.bnk": sample_bank(click_wav, wav_bytes(blip())),
    }
    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)
        print(os.path.join(folder, name))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
