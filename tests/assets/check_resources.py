#!/usr/bin/env python3
"""Checks the built resource folder against the list of resources the game loads.

usage: check_resources.py LIST RES_DIR [COMPACT_DIR [sounds|pictures]]
With COMPACT_DIR, checks instead the browser's compact copies of the sounds there (by the same rules
and beside the desktop's sounds in RES_DIR), or of the pictures: each decodes and is as large as the
desktop's."""
import math
import os
import re
import shutil
import struct
import subprocess
import sys
import zlib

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


# Samples a pixel by PNG colour type: grey, RGB, palette, grey with alpha, RGBA.
CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}


def png_decode_size(file):
    """The size of a PNG whose every chunk is whole and whose pixels inflate to exactly its rows;
    ValueError saying what is wrong otherwise."""
    with open(file, "rb") as f:
        b = f.read()
    if b[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    at, chunks = 8, []
    while at + 12 <= len(b):
        size, kind = struct.unpack_from(">I4s", b, at)
        body = b[at + 8:at + 8 + size]
        if len(body) < size or at + 12 + size > len(b):
            raise ValueError(f"the {kind.decode(errors='replace')} chunk runs past the end")
        if zlib.crc32(kind + body) != struct.unpack_from(">I", b, at + 8 + size)[0]:
            raise ValueError(f"the {kind.decode(errors='replace')} chunk is damaged")
        chunks.append((kind, body))
        at += 12 + size
    if not chunks or chunks[0][0] != b"IHDR" or chunks[-1][0] != b"IEND":
        raise ValueError("no header or no end")
    w, h, depth, kind, _, _, interlace = struct.unpack(">IIBBBBB", chunks[0][1])
    if kind not in CHANNELS or interlace:
        raise ValueError(f"colour type {kind}, interlace {interlace}")
    palette = [body for k, body in chunks if k == b"PLTE"]
    if kind == 3 and (not palette or not 3 <= len(palette[0]) <= 768 or len(palette[0]) % 3):
        raise ValueError("a palette picture without a proper palette")
    alpha = [body for k, body in chunks if k == b"tRNS"]
    if kind == 3 and alpha and len(alpha[0]) > len(palette[0]) // 3:
        raise ValueError("more alpha entries than colours")
    try:
        pixels = zlib.decompress(b"".join(body for k, body in chunks if k == b"IDAT"))
    except zlib.error as e:
        raise ValueError(f"the pixels do not inflate: {e}") from None
    row = 1 + (w * CHANNELS[kind] * depth + 7) // 8
    if len(pixels) != h * row:
        raise ValueError(f"{len(pixels)} bytes of pixels instead of {h * row}")
    if any(pixels[y * row] > 4 for y in range(h)):
        raise ValueError("a row with an unknown filter")
    return w, h


def compact_picture_problems(file, desktop):
    try:
        size = png_decode_size(file)
    except ValueError as e:
        return [str(e)]
    want = png_size(desktop)
    return [] if size == want else [f"{size[0]}x{size[1]}, the desktop's picture {want[0]}x{want[1]}"]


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


# The IMA ADPCM quantiser's step sizes and how each code moves along them.
IMA_STEPS = [
    7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45, 50, 55, 60, 66, 73, 80, 88,
    97, 107, 118, 130, 143, 157, 173, 190, 209, 230, 253, 279, 307, 337, 371, 408, 449, 494, 544, 598, 658,
    724, 796, 876, 963, 1060, 1166, 1282, 1411, 1552, 1707, 1878, 2066, 2272, 2499, 2749, 3024, 3327, 3660,
    4026, 4428, 4871, 5358, 5894, 6484, 7132, 7845, 8630, 9493, 10442, 11487, 12635, 13899, 15289, 16818,
    18500, 20350, 22385, 24623, 27086, 29794, 32767]
IMA_MOVES = [-1, -1, -1, -1, 2, 4, 6, 8]
PCM, IMA = 1, 0x11


def _ima(data, channels, block_align, frames):
    """The 16-bit samples of IMA ADPCM blocks, one list a channel."""
    out = [[] for _ in range(channels)]
    for first in range(0, len(data), block_align):
        block = data[first:first + block_align]
        if len(block) < 4 * channels:
            raise ValueError("a block shorter than its header")
        state = []
        for c in range(channels):
            sample, index = struct.unpack_from("<hB", block, 4 * c)
            if index > 88:
                raise ValueError(f"step index {index} out of range")
            out[c].append(sample)
            state.append([sample, index])
        body = block[4 * channels:]
        for g in range(0, len(body) - 4 * channels + 1, 4 * channels):
            for c in range(channels):
                s = state[c]
                for byte in body[g + 4 * c:g + 4 * c + 4]:
                    for code in (byte & 15, byte >> 4):
                        step = IMA_STEPS[s[1]]
                        diff = step >> 3
                        if code & 4:
                            diff += step
                        if code & 2:
                            diff += step >> 1
                        if code & 1:
                            diff += step >> 2
                        s[0] = max(-32768, min(32767, s[0] - diff if code & 8 else s[0] + diff))
                        s[1] = max(0, min(88, s[1] + IMA_MOVES[code & 7]))
                        out[c].append(s[0])
    return [c[:frames] for c in out] if frames is not None else out


# The compact music in Ogg Vorbis is read through oggdec (vorbis-tools), as 16-bit PCM.
VORBIS = "Ogg Vorbis"


def vorbis_as_wav(file):
    oggdec = shutil.which("oggdec")
    if not oggdec:
        raise ValueError("oggdec is needed to check Ogg Vorbis: run tools/install-deps.sh test")
    run = subprocess.run([oggdec, "--quiet", "--output", "-", "--", file], capture_output=True, check=False)
    if run.returncode != 0:
        raise ValueError(f"oggdec cannot decode it: {run.stderr.decode(errors='replace').strip()}")
    return run.stdout


def read_wav(file):
    """Format, rate, bits a sample, channel count and the channels as 16-bit integers; a format the
    game cannot read has no channels. ValueError when the file is no WAV at all. Ogg Vorbis comes
    back decoded, as the format VORBIS with no bits."""
    if file.endswith(".ogg"):
        _, rate, _, channels, chans = parse_wav(vorbis_as_wav(file))
        return VORBIS, rate, None, channels, chans
    with open(file, "rb") as f:
        return parse_wav(f.read())


def parse_wav(b):
    if len(b) < 12 or b[:4] != b"RIFF" or b[8:12] != b"WAVE":
        raise ValueError("not a WAV file")
    fmt = data = frames = None
    at = 12
    while at + 8 <= len(b):
        kind, size = b[at:at + 4], struct.unpack_from("<I", b, at + 4)[0]
        body = b[at + 8:at + 8 + size]
        if len(body) < size:
            raise ValueError(f"the {kind.decode(errors='replace')} chunk runs past the end")
        if kind == b"fmt ":
            fmt = struct.unpack_from("<HHIIHH", body)
        elif kind == b"fact" and size >= 4:
            frames = struct.unpack_from("<I", body)[0]
        elif kind == b"data":
            data = body
        at += 8 + size + (size & 1)
    if fmt is None or data is None:
        raise ValueError("no format or no data chunk")
    form, channels, rate, _, block_align, bits = fmt
    if form == PCM and bits == 16 and channels:
        samples = struct.unpack(f"<{len(data) // 2 // channels * channels}h", data[:len(data) // 2 // channels * channels * 2])
        chans = [list(samples[c::channels]) for c in range(channels)]
    elif form == IMA and bits == 4 and channels and block_align > 4 * channels:
        chans = _ima(data, channels, block_align, frames)
    else:
        chans = []
    return form, rate, bits, channels, chans


def read_sound(file):
    """Rate and the channels as floats."""
    _, rate, _, _, chans = read_wav(file)
    return rate, [[v / 32768 for v in c] for c in chans]


def is_short(path):
    name = path.split("/")[-1]
    return not (name.startswith("music_") or name.endswith("_loop"))


def measure(path, sound):
    """Share above 8 kHz and loudness of a sound read_sound gave; a tune is measured over its first
    6 seconds."""
    rate, chans = sound
    chans = [c[:6 * rate] for c in chans]
    mono = [sum(v) / len(chans) for v in zip(*chans)]
    return sound_measures.share_above(mono, 8000, rate=rate), sound_measures.loudness(chans, is_short(path), rate=rate)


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


# The desktop's sounds are 16-bit PCM at 44.1 kHz; the browser's compact copies IMA ADPCM or Ogg
# Vorbis at half that.
KINDS = {False: [(PCM, 44100, 16)], True: [(IMA, 22050, 4), (VORBIS, 22050, None)]}
KIND_NAMES = {False: "44100 Hz 16-bit PCM", True: "22050 Hz 4-bit IMA ADPCM or Ogg Vorbis"}


def sound_problems(path, file, compact=False):
    try:
        form, rate, bits, channels, chans = read_wav(file)
    except (ValueError, struct.error) as e:
        return [f"not a WAV the game reads: {e}"]
    problems = []
    if (form, rate, bits) not in KINDS[compact] or channels not in (1, 2) or not chans or not chans[0]:
        shown = form if isinstance(form, str) else f"{form:#x}"
        return [f"format {shown}, {rate} Hz, {bits} bit, {channels} channels instead of {KIND_NAMES[compact]} "
                "mono or stereo"]
    n = len(chans[0])
    seconds = n / rate
    name = path.split("/")[-1]
    music, loop = name.startswith("music_"), name.startswith("music_") or name.endswith("_loop")
    if music and not 20 <= seconds <= 40:
        problems.append(f"music loop of {seconds:.1f} s, not 20-40 s")
    if not music and not 0.05 <= seconds <= 8:
        problems.append(f"{seconds:.2f} s long")
    for c in range(channels):
        s = chans[c]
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


# How far a compact copy's loudness may stray from the desktop sound's.
COMPACT_LOUDNESS_DB = 0.5


def main():
    if len(sys.argv) not in (3, 4, 5) or sys.argv[4:] not in ([], ["sounds"], ["pictures"]):
        print(__doc__, file=sys.stderr)
        return 2
    listing, res = sys.argv[1], sys.argv[2]
    compact = sys.argv[3] if len(sys.argv) >= 4 else None
    kind = ".png" if sys.argv[4:] == ["pictures"] else ".wav"
    failures, sizes, measures = [], {}, {}
    paths = resources(listing)
    if compact:
        paths = [p for p in paths if file_of(p).endswith(kind)]
    for path in paths:
        file = f"{compact or res}/{file_of(path)}"
        if compact and file.endswith(".wav") and not os.path.exists(file) and os.path.exists(file[:-4] + ".ogg"):
            file = file[:-4] + ".ogg"
        try:
            open(file, "rb").close()
        except OSError:
            failures.append(f"{path}: missing ({file})")
            continue
        if file.endswith(".png") and compact:
            failures += [f"{path}: {p}" for p in compact_picture_problems(file, f"{res}/{file_of(path)}")]
        elif file.endswith(".png"):
            failures += [f"{path}: {p}" for p in picture_problems(path, file, sizes)]
        elif file.endswith((".wav", ".ogg")):
            found = sound_problems(path, file, compact is not None)
            failures += [f"{path}: {p}" for p in found]
            if not found:
                sound = read_sound(file)
                measures[path] = measure(path, sound)
            if not found and compact:
                # the same sound as the desktop's, as loud
                desktop_sound = read_sound(f"{res}/{file_of(path)}")
                desktop = measure(path, desktop_sound)[1]
                # and as long, to the frame at its half rate (a loop must not lose its end)
                (own_rate, own), (desk_rate, desk) = sound, desktop_sound
                if abs(len(own[0]) * desk_rate // own_rate - len(desk[0])) > desk_rate // own_rate:
                    failures.append(f"{path}: {len(own[0])} frames at {own_rate} Hz, the desktop's sound "
                                    f"{len(desk[0])} at {desk_rate} Hz")
                if abs(measures[path][1] - desktop) > COMPACT_LOUDNESS_DB:
                    failures.append(f"{path}: {measures[path][1]:.1f} dB, the desktop's sound {desktop:.1f} dB")
    failures += looks_match(sizes)
    failures += mix_problems(measures)
    for f in failures:
        print(f)
    print(f"{len(paths)} resources checked, {len(failures)} problems")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
