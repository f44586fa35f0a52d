#!/usr/bin/env python3
"""Checks the built resource folder against the list of resources the game loads.

usage: check_resources.py LIST RES_DIR"""
import math
import re
import struct
import sys
import wave

import sound_measures

BRACE = re.compile(r"\{([^{}]*)\}")


def expand(pattern):
    m = BRACE.search(pattern)
    if not m:
        return [pattern]
    body = m.group(1)
    span = re.fullmatch(r"(\d+)\.\.(\d+)", body)
    choices = [str(i) for i in range(int(span.group(1)), int(span.group(2)) + 1)] if span else body.split(",")
    return [p for c in choices for p in expand(pattern[:m.start()] + c + pattern[m.end():])]


def resources(listing):
    out = []
    with open(listing, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line and not line.startswith("#"):
                out.extend(expand(line))
    return out


def file_of(path):
    if re.search(r"\.[A-Za-z0-9]+$", path.split("/")[-1]):
        return path
    return path + (".wav" if path.startswith("Sounds/") else ".png")


def png_size(file):
    with open(file, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


def picture_problems(path, file, sizes):
    size = png_size(file)
    if size is None:
        return ["not a PNG"]
    sizes[path] = size
    name = path.split("/")[-1]
    problems = []
    if path.startswith("UI/button_"):
        # small fingers: close may be a little smaller, every other button is at least 140 across
        least = 120 if name.startswith("button_close") else 140
        if min(size) < least:
            problems.append(f"button {size[0]}x{size[1]} smaller than {least}")
    return problems


def looks_match(sizes):
    """A pressed, disabled or selected look that differs in size from the normal one makes the button jump."""
    problems = []
    for path, size in sizes.items():
        for suffix in ("_pressed", "_disabled", "_selected"):
            if path.endswith(suffix):
                base = path[: -len(suffix)]
                if base in sizes and sizes[base] != size:
                    problems.append(f"{path}: {size} differs from {base} {sizes[base]}")
    return problems


# What small ears are spared: the share of a sound's energy above 8 kHz, at most.
MOST_ABOVE_8K = 0.05
# The click's loudness beside each tune's, in the mix where every source plays at full volume.
CLICK_BESIDE_MUSIC_DB = 3.0


def read_sound(file):
    """Rate, sample width, channel count and the channels as floats."""
    with wave.open(file) as w:
        rate, width, channels, n = w.getframerate(), w.getsampwidth(), w.getnchannels(), w.getnframes()
        data = w.readframes(n)
    if width != 2:
        return rate, width, channels, []
    samples = struct.unpack(f"<{n * channels}h", data)
    return rate, width, channels, [[v / 32768 for v in samples[c::channels]] for c in range(channels)]


def is_short(path):
    name = path.split("/")[-1]
    return not (name.startswith("music_") or name.endswith("_loop"))


def measure(path, file):
    """Share above 8 kHz and loudness; a tune is measured over its first 6 seconds."""
    _, _, _, chans = read_sound(file)
    chans = [c[:6 * sound_measures.RATE] for c in chans]
    mono = [sum(v) / len(chans) for v in zip(*chans)]
    return sound_measures.share_above(mono, 8000), sound_measures.loudness(chans, is_short(path))


def mix_problems(measures):
    """Shrill sounds, a click out of balance with the music, a shower louder than the other loops."""
    problems = []
    for path, (high, loud) in sorted(measures.items()):
        print(f"{path}: {100 * high:.1f}% of its energy above 8 kHz, loudness {loud:.1f} dB")
        if high > MOST_ABOVE_8K:
            problems.append(f"{path}: {100 * high:.1f}% of its energy above 8 kHz (at most {100 * MOST_ABOVE_8K:.0f}%)")
    tunes = {p: m[1] for p, m in measures.items() if p.split("/")[-1].startswith("music_")}
    for click in ("Sounds/button_click", "Sounds/popup"):
        if click not in measures:
            continue
        for tune, level in sorted(tunes.items()):
            if abs(measures[click][1] - level) > CLICK_BESIDE_MUSIC_DB:
                problems.append(f"{click}: {measures[click][1] - level:+.1f} dB beside {tune}")
    loops = {p: m[1] for p, m in measures.items() if p.endswith("_loop")}
    shower = loops.pop("Sounds/shower_loop", None)
    if shower is not None and loops and shower > max(loops.values()) + 0.5:
        problems.append(f"Sounds/shower_loop: {shower:.1f} dB, louder than every other washing loop")
    return problems


def sound_problems(path, file):
    try:
        with wave.open(file) as w:
            rate, width, channels, n = w.getframerate(), w.getsampwidth(), w.getnchannels(), w.getnframes()
            data = w.readframes(n)
    except (wave.Error, EOFError) as e:
        return [f"not a PCM WAV: {e}"]
    problems = []
    if rate != 44100 or width != 2 or channels not in (1, 2):
        return [f"{rate} Hz, {8 * width} bit, {channels} channels instead of 44100 Hz 16-bit mono or stereo"]
    samples = struct.unpack(f"<{n * channels}h", data)
    seconds = n / rate
    name = path.split("/")[-1]
    music, loop = name.startswith("music_"), name.startswith("music_") or name.endswith("_loop")
    if music and not 20 <= seconds <= 40:
        problems.append(f"music loop of {seconds:.1f} s, not 20-40 s")
    if not music and not 0.05 <= seconds <= 8:
        problems.append(f"{seconds:.2f} s long")
    for c in range(channels):
        s = samples[c::channels]
        peak = max(abs(v) for v in s) / 32768
        if peak > 10 ** (-3 / 20):
            problems.append(f"channel {c} peaks at {20 * math.log10(peak):.1f} dBFS, too loud")
        if peak < 10 ** (-20 / 20):
            problems.append(f"channel {c} nearly silent")
        if loop:
            steps = sorted(abs(s[i] - s[i - 1]) for i in range(1, n))
            typical = steps[len(steps) * 999 // 1000]
            seam = abs(s[0] - s[-1])
            if seam > 1.5 * typical + 4:
                problems.append(f"channel {c} jumps {seam} at the loop seam (typical step {typical})")
        elif abs(s[0]) > 330 or abs(s[-1]) > 165:
            problems.append(f"channel {c} clicks at its start or end ({s[0]}, {s[-1]})")
    return problems


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    listing, res = sys.argv[1], sys.argv[2]
    failures, sizes, measures = [], {}, {}
    paths = resources(listing)
    for path in paths:
        file = f"{res}/{file_of(path)}"
        try:
            open(file, "rb").close()
        except OSError:
            failures.append(f"{path}: missing ({file})")
            continue
        if file.endswith(".png"):
            failures += [f"{path}: {p}" for p in picture_problems(path, file, sizes)]
        elif file.endswith(".wav"):
            found = sound_problems(path, file)
            failures += [f"{path}: {p}" for p in found]
            if not found:
                measures[path] = measure(path, file)
    failures += looks_match(sizes)
    failures += mix_problems(measures)
    for f in failures:
        print(f)
    print(f"{len(paths)} resources checked, {len(failures)} problems")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
