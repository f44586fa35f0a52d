#!/usr/bin/env python3
"""Looks at the screenshots of a nail script (1280 x 720) as a child would see them:
python3 look_at_the_nail.py SHOTS_DIR [strokes|first_rubs]: scripts/strokes_and_shapes.txt (the default)
or scripts/first_rubs_paint.txt. Exits 1 with one line per fault."""
import struct
import sys
import zlib


def read_png(path):
    """RGB(A) 8-bit PNG -> (width, height, channels, rows of bytes)."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), f"{path}: 8-bit RGB or RGBA only"
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b, c = prev[i], prev[i - channels] if i >= channels else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, channels, rows


class Shot:
    def __init__(self, path):
        self.w, self.h, self.ch, self.rows = read_png(path)

    def at(self, x, y):
        i = x * self.ch
        return tuple(self.rows[y][i:i + 3])


def near(a, b, levels):
    return all(abs(p - q) <= levels for p, q in zip(a, b))


def first_rubs(folder):
    """Two rubs on a freshly opened nail, applied: the hand shows paint that was not there before."""
    before, after = Shot(f"{folder}/hand_before.png"), Shot(f"{folder}/hand_after.png")
    painted = 0
    for y in range(0, before.h, 2):
        for x in range(0, before.w, 2):
            b, a = before.at(x, y), after.at(x, y)
            # Polish on a bare nail: far more saturated than the nail, the skin or the background was.
            if (max(a) - min(a)) - (max(b) - min(b)) > 80:
                painted += 1
    if painted < 40:
        print(f"look_at_the_nail: the hand's nail shows no paint after two rubs ({painted} points changed)")
        return 1
    return 0


def main(folder):
    faults = []
    shot = lambda name: Shot(f"{folder}/{name}.png")
    # The enlarged nail spans L..L+153 x 253..554; its highlight and tip shine stay left of L+52 and
    # above 350, its half-moon below 515. The broad strokes went down x = L+66 (slow) and L+126 (fast).
    L = 445
    base = shot("finger_opened").at(L + 126, 430)
    strokes = shot("strokes_slow_fast")
    for y in range(360, 500, 4):
        slow, fast = strokes.at(L + 66, y), strokes.at(L + 126, y)
        if near(slow, base, 20) or not near(slow, fast, 4):
            faults.append(f"strokes: at y {y} slow {slow} and fast {fast} are not one coat (bare nail {base})")
            break
    undone = shot("undo_took_the_fast_one")
    if not near(undone.at(L + 126, 430), base, 3) or near(undone.at(L + 66, 430), base, 20):
        faults.append("undo: it did not take back only the last stroke")
    filled = shot("filled")
    colour = filled.at(L + 76, 430)
    if near(colour, base, 20):
        faults.append("fill: the nail is still bare")
    for x in range(L + 56, L + 136, 10):
        for y in range(370, 510, 10):
            if not near(filled.at(x, y), colour, 3):
                faults.append(f"fill: ({x}, {y}) is {filled.at(x, y)}, not the fill colour {colour}")
                break
    # The fine zigzag at 60 px a frame: every point of its centre line differs from the fill.
    zig = shot("fine_zigzag")
    points = [(L + a, y) for a, y in ((26, 300), (86, 330), (26, 360), (86, 390), (26, 420), (86, 450), (26, 480))]
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        for k in range(0, 41):
            x, y = round(x0 + (x1 - x0) * k / 40), round(y0 + (y1 - y0) * k / 40)
            if near(zig.at(x, y), colour, 12):
                faults.append(f"zigzag: a gap at ({x}, {y})")
                break
    for f in faults:
        print(f"look_at_the_nail: {f}")
    return 1 if faults else 0


if __name__ == "__main__":
    look = sys.argv[2] if len(sys.argv) > 2 else "strokes"
    sys.exit(first_rubs(sys.argv[1]) if look == "first_rubs" else main(sys.argv[1]))
