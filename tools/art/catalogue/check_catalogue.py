#!/usr/bin/env python3
"""Checks that the baked catalogue art fits together: sizes, the layout files, and that nails,
rings and wash layers land on the hand pictures they are drawn over.

usage: check_catalogue.py RES_DIR"""
import math
import struct
import sys
import zlib

NAIL = (222, 436)


def read_png(path, rgba=False):
    """Width, height and the alpha bytes (or, with rgba, all four bytes) of an 8-bit RGBA PNG."""
    with open(path, "rb") as fh:
        data = fh.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat = 8, []
    while pos < len(data):
        n, = struct.unpack(">I", data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + n]
        pos += 12 + n
        if kind == b"IHDR":
            w, h, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if (depth, ctype, interlace) != (8, 6, 0):
                raise ValueError(f"not 8-bit RGBA (depth {depth}, type {ctype}, interlace {interlace})")
        elif kind == b"IDAT":
            idat.append(body)
    raw = zlib.decompress(b"".join(idat))
    stride = w * 4
    prev = bytearray(stride)
    alpha = bytearray(w * h)
    pixels = bytearray(w * h * 4) if rgba else None
    for y in range(h):
        ft = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if ft == 1:
            for i in range(4, stride):
                line[i] = (line[i] + line[i - 4]) & 255
        elif ft == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, prev))
        elif ft == 3:
            for i in range(stride):
                line[i] = (line[i] + ((line[i - 4] if i >= 4 else 0) + prev[i]) // 2) & 255
        elif ft == 4:
            for i in range(stride):
                a = line[i - 4] if i >= 4 else 0
                b, c = prev[i], (prev[i - 4] if i >= 4 else 0)
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else (b if pb <= pc else c))) & 255
        alpha[y * w:(y + 1) * w] = line[3::4]
        if rgba:
            pixels[y * stride:(y + 1) * stride] = line
        prev = line
    return w, h, (pixels if rgba else alpha)


def luma(r, g, b):
    return 0.299 * r + 0.587 * g + 0.114 * b


def saturation(r, g, b):
    return (max(r, g, b) - min(r, g, b)) / max(1, max(r, g, b))


def dirt_contrast(res, n, w, hand):
    """How her dirt stands from her skin (the RGBA bytes of SkinShades/n, w wide), sampled on a
    grid: the median luminance of the skin's opaque pixels minus that of the dirt's (below 0 for
    dirt lighter than the skin), and the median saturation of each."""
    _, _, dirt = read_png(f"{res}/HandWash/Dirt{n}.png", rgba=True)
    skin, mud, skin_sat, mud_sat = [], [], [], []
    for y in range(0, 900, 3):
        for x in range(0, w, 3):
            i = (y * w + x) * 4
            if hand[i + 3] == 255:
                skin.append(luma(*hand[i:i + 3]))
                skin_sat.append(saturation(*hand[i:i + 3]))
            if dirt[i + 3] > 240:
                mud.append(luma(*dirt[i:i + 3]))
                mud_sat.append(saturation(*dirt[i:i + 3]))
    if not skin or not mud:
        return 0, 0, 0
    for values in (skin, mud, skin_sat, mud_sat):
        values.sort()
    middle = lambda v: v[len(v) // 2]
    return middle(skin) - middle(mud), middle(skin_sat), middle(mud_sat)


def png_size(path):
    with open(path, "rb") as fh:
        head = fh.read(24)
    return struct.unpack(">II", head[16:24])


def read_layout(path):
    """The size line and the records of a layout file; a line that does not parse is an error."""
    size, recs = None, {}
    with open(path, encoding="utf-8") as fh:
        for number, line in enumerate(fh, 1):
            words = line.split("#")[0].split()
            if not words:
                continue
            try:
                if words[0] == "size" and len(words) == 3:
                    size = (int(words[1]), int(words[2]))
                elif words[0] == "nail" and len(words) == 5:
                    recs["nail"] = tuple(float(v) for v in words[1:])
                elif words[0] in ("nail", "ring") and len(words) == 7:
                    recs[(words[0], int(words[1]))] = tuple(float(v) for v in words[2:])
                else:
                    raise ValueError
            except ValueError:
                raise ValueError(f"{path}:{number}: cannot read '{line.strip()}'") from None
    if size is None:
        raise ValueError(f"{path}: no size line")
    return size, recs


def along(box, fx, fy):
    """Picture point at fractions of a box (fx across, fy up from its bottom edge)."""
    cx, cy, w, h, ang = box
    a = math.radians(ang)
    up, right = (-math.sin(a), -math.cos(a)), (math.cos(a), -math.sin(a))
    x, y = (fx - 0.5) * w, (fy - 0.5) * h
    return cx + x * right[0] + y * up[0], cy + x * right[1] + y * up[1]


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        return check(sys.argv[1])
    except (OSError, ValueError) as e:
        print(f"catalogue art: {e}")
        return 1


def check(res):
    bad = []

    def expect_size(rel, size):
        try:
            got = png_size(f"{res}/{rel}.png")
        except OSError:
            bad.append(f"{rel}: missing")
            return
        if got != size:
            bad.append(f"{rel}: {got[0]}x{got[1]}, expected {size[0]}x{size[1]}")

    for i in range(1, 10):
        expect_size(f"NailShapes/NailShape{i}", NAIL)
    for i in range(1, 25):
        expect_size(f"Pattrens/Pattren{i}", NAIL)
        expect_size(f"Gems/Gem{i}", (128, 128))
    for i in range(14):
        expect_size(f"Backgrounds/Background{i}", (1920, 1080))

    size, hand = read_layout(f"{res}/SkinShades/HandLayout.txt")
    hands = [f"SkinShades/{n}" for n in range(1, 5)] + [f"SkinShades/SkinShade{n}" for n in range(1, 5)]
    layers = [f"HandWash/{k}{n}" for k in ("Dirt", "Foam", "WaterDrops", "Cream") for n in range(1, 5)]
    for rel in hands + layers:
        expect_size(rel, size)
    for k in range(5):
        for kind in ("nail", "ring"):
            if (kind, k) not in hand or len(hand[(kind, k)]) != 5:
                bad.append(f"HandLayout: no complete {kind} {k}")
        if ("nail", k) in hand:
            w, h = hand[("nail", k)][2:4]
            if abs(w / h - NAIL[0] / NAIL[1]) > 0.01:
                bad.append(f"HandLayout: nail {k} box {w}x{h} is not shaped like the nail picture")

    mask, own = None, {}
    for rel in hands:
        w, h, pixels = read_png(f"{res}/{rel}.png", rgba=True)
        alpha = pixels[3::4]
        if rel[len("SkinShades/"):].isdigit():
            own[int(rel[len("SkinShades/"):])] = (w, pixels)
        if mask is None:
            mask = alpha
        else:
            differ = sum(1 for a, b in zip(alpha, mask) if abs(a - b) > 16)
            if differ > len(mask) // 1000:
                bad.append(f"{rel}: outline differs from SkinShades/1 in {differ} pixels")
        for k in range(5):
            # the nail's base and middle and the ring's centre must lie on the finger
            for kind, points in (("nail", ((0.5, 0.08), (0.5, 0.3), (0.2, 0.25), (0.8, 0.25))),
                                 ("ring", ((0.5, 0.5), (0.25, 0.5), (0.75, 0.5)))):
                box = hand.get((kind, k))
                if not box or len(box) != 5:
                    continue
                for fx, fy in points:
                    x, y = along(box, fx, fy)
                    if not (0 <= x < w and 0 <= y < h) or alpha[int(y) * w + int(x)] < 250:
                        bad.append(f"{rel}: {kind} {k} point ({fx}, {fy}) is off the hand")
    for rel in layers[4:8] + layers[12:]:
        w, h, alpha = read_png(f"{res}/{rel}.png")
        spill = sum(1 for a, b in zip(alpha, mask) if a > 16 and b == 0)
        if spill > len(mask) // 1000:
            bad.append(f"{rel}: {spill} pixels off the hand")
        if sum(1 for a, b in zip(alpha, mask) if b == 255 and a < 250) > sum(1 for b in mask if b == 255) // 5:
            bad.append(f"{rel}: leaves much of the hand uncovered")

    # dirt must read as dirt, not as a patch of another skin: darker than her own skin or, on skin
    # too dark for dark mud to show, a lighter dust much greyer than the skin
    for n, (w, pixels) in sorted(own.items()):
        darker, skin_sat, mud_sat = dirt_contrast(res, n, w, pixels)
        if abs(darker) < 30:
            bad.append(f"HandWash/Dirt{n}: only {abs(darker):.0f} levels of luminance from SkinShades/{n}")
        elif darker < 0 and mud_sat > skin_sat * 0.6:
            bad.append(f"HandWash/Dirt{n}: lighter than SkinShades/{n} and nearly as warm, like skin, not dust")

    fsize, finger = read_layout(f"{res}/Fingers/FingerLayout.txt")
    for n in range(1, 5):
        expect_size(f"Fingers/{n}", fsize)
    cx, cy, w, h = finger["nail"]
    if abs(w / h - NAIL[0] / NAIL[1]) > 0.01 or cx - w / 2 < 0 or cy - h / 2 < 0 or cx + w / 2 > fsize[0]:
        bad.append(f"FingerLayout: nail box {finger['nail']} does not fit a nail in the picture")
    fw, fh, falpha = read_png(f"{res}/Fingers/1.png")
    for fx, fy in ((0.5, 0.05), (0.2, 0.3), (0.8, 0.3), (0.5, 0.5)):
        x, y = cx + (fx - 0.5) * w, cy + (0.5 - fy) * h
        if falpha[int(y) * fw + int(x)] < 250:
            bad.append(f"Fingers/1: nail point ({fx}, {fy}) is off the finger")

    # a nail mask is opaque inside and clear in its corners
    w, h, alpha = read_png(f"{res}/NailShapes/NailShape1.png")
    if alpha[(h // 2) * w + w // 2] != 255 or alpha[0] != 0 or alpha[(h - 1) * w] != 0:
        bad.append("NailShapes/NailShape1: not opaque inside and clear in the corners")

    for line in bad:
        print(line)
    print(f"catalogue art: {len(bad)} problems")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
