"""Shared look of the catalogue art: palette, colour helpers, smooth paths and file output."""
import math
import os

NAIL_TONE = "#f8dcd2"
NAIL_EDGE = "#e8b9ab"

# Skin tones light to deep; each with its own shadow and line colour.
SKIN = [
    {"fill": "#fde0cf", "shade": "#f2c3ac", "line": "#d99a82", "nail": "#fbe6e0"},
    {"fill": "#eebf98", "shade": "#dea47c", "line": "#b97a55", "nail": "#f7d9cf"},
    {"fill": "#c98a5e", "shade": "#b27449", "line": "#8a5232", "nail": "#eec3b4"},
    {"fill": "#8a5638", "shade": "#754528", "line": "#4f2b17", "nail": "#d9a595"},
]


def hex_rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def rgb_hex(r, g, b):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in (r, g, b))


def mix(a, b, t):
    ra, rb = hex_rgb(a), hex_rgb(b)
    return rgb_hex(*[x + (y - x) * t for x, y in zip(ra, rb)])


def darker(c, t=0.25):
    return mix(c, "#2a1633", t)


def lighter(c, t=0.4):
    return mix(c, "#ffffff", t)


def f(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def _bezier_controls(p0, p1, p2, p3, alpha):
    """Controls of the centripetal Catmull-Rom segment p1..p2: no loops or cusps at uneven spacing."""
    def dist(a, b):
        return max(1e-6, math.hypot(b[0] - a[0], b[1] - a[1]) ** alpha)
    d1, d2, d3 = dist(p0, p1), dist(p1, p2), dist(p2, p3)
    c1 = tuple((d1 * d1 * p2[i] - d2 * d2 * p0[i] + (2 * d1 * d1 + 3 * d1 * d2 + d2 * d2) * p1[i])
               / (3 * d1 * (d1 + d2)) for i in (0, 1))
    c2 = tuple((d3 * d3 * p1[i] - d2 * d2 * p3[i] + (2 * d3 * d3 + 3 * d3 * d2 + d2 * d2) * p2[i])
               / (3 * d3 * (d3 + d2)) for i in (0, 1))
    return c1, c2


def closed_segments(points, tension=1.0, alpha=None):
    """Cubic segments (p1, c1, c2, p2) of a closed Catmull-Rom spline through the points."""
    n = len(points)
    segs = []
    for i in range(n):
        p0, p1, p2, p3 = points[i - 1], points[i], points[(i + 1) % n], points[(i + 2) % n]
        if alpha is not None:
            c1, c2 = _bezier_controls(p0, p1, p2, p3, alpha)
        else:
            c1 = (p1[0] + (p2[0] - p0[0]) / 6 * tension, p1[1] + (p2[1] - p0[1]) / 6 * tension)
            c2 = (p2[0] - (p3[0] - p1[0]) / 6 * tension, p2[1] - (p3[1] - p1[1]) / 6 * tension)
        segs.append((p1, c1, c2, p2))
    return segs


def smooth_closed(points, tension=1.0, alpha=None):
    """Closed Catmull-Rom spline through the points, as a cubic Bezier path."""
    d = [f"M{f(points[0][0])},{f(points[0][1])}"]
    for _, c1, c2, p2 in closed_segments(points, tension, alpha):
        d.append(f"C{f(c1[0])},{f(c1[1])} {f(c2[0])},{f(c2[1])} {f(p2[0])},{f(p2[1])}")
    return " ".join(d) + " Z"


def flatten(segs, steps=12):
    """Polygon through the cubic segments, for inside tests."""
    out = []
    for p1, c1, c2, p2 in segs:
        for s in range(steps):
            t = s / steps
            u = 1 - t
            out.append(tuple(u * u * u * p1[i] + 3 * u * u * t * c1[i] + 3 * u * t * t * c2[i] + t * t * t * p2[i]
                             for i in (0, 1)))
    return out


def inside(poly, x, y, margin=0.0):
    """Point in polygon, at least margin away from its edge."""
    hit = False
    best = float("inf")
    n = len(poly)
    for i in range(n):
        (ax, ay), (bx, by) = poly[i - 1], poly[i]
        if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
            hit = not hit
        if margin:
            dx, dy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy or 1)))
            best = min(best, math.hypot(x - ax - t * dx, y - ay - t * dy))
    return hit and (not margin or best >= margin)


def blob_path(cx, cy, r, rnd, n=9, wobble=0.28):
    p = []
    for i in range(n):
        a = 2 * math.pi * i / n
        rr = r * (1 - wobble + 2 * wobble * rnd())
        p.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return smooth_closed(p, alpha=0.5)


def smooth_open(points, tension=1.0, alpha=None):
    n = len(points)
    d = [f"M{f(points[0][0])},{f(points[0][1])}"]
    for i in range(n - 1):
        p0 = points[max(i - 1, 0)] if i > 0 else (2 * points[0][0] - points[1][0], 2 * points[0][1] - points[1][1])
        p1, p2 = points[i], points[i + 1]
        p3 = points[i + 2] if i + 2 < n else (2 * p2[0] - p1[0], 2 * p2[1] - p1[1])
        if alpha is not None:
            c1, c2 = _bezier_controls(p0, p1, p2, p3, alpha)
        else:
            c1 = (p1[0] + (p2[0] - p0[0]) / 6 * tension, p1[1] + (p2[1] - p0[1]) / 6 * tension)
            c2 = (p2[0] - (p3[0] - p1[0]) / 6 * tension, p2[1] - (p3[1] - p1[1]) / 6 * tension)
        d.append(f"C{f(c1[0])},{f(c1[1])} {f(c2[0])},{f(c2[1])} {f(p2[0])},{f(p2[1])}")
    return " ".join(d)


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    out = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def star_path(cx, cy, r_out, r_in=None, n=5, rot=-90, round_=0.0):
    """A star; round_ > 0 softens the points with a smooth spline."""
    r_in = r_in if r_in is not None else r_out * 0.5
    p = star_points(cx, cy, r_out, r_in, n, rot)
    if round_ <= 0:
        return "M" + " L".join(f"{f(x)},{f(y)}" for x, y in p) + " Z"
    return smooth_closed(p, tension=round_)


def heart_path(cx, cy, s):
    """A heart of width about 2s centred near (cx, cy)."""
    return (f"M{f(cx)},{f(cy + s * 0.95)} "
            f"C{f(cx - s * 0.35)},{f(cy + s * 0.65)} {f(cx - s * 1.05)},{f(cy + s * 0.25)} {f(cx - s)},{f(cy - s * 0.3)} "
            f"C{f(cx - s * 0.95)},{f(cy - s * 0.85)} {f(cx - s * 0.25)},{f(cy - s * 1.0)} {f(cx)},{f(cy - s * 0.45)} "
            f"C{f(cx + s * 0.25)},{f(cy - s * 1.0)} {f(cx + s * 0.95)},{f(cy - s * 0.85)} {f(cx + s)},{f(cy - s * 0.3)} "
            f"C{f(cx + s * 1.05)},{f(cy + s * 0.25)} {f(cx + s * 0.35)},{f(cy + s * 0.65)} {f(cx)},{f(cy + s * 0.95)} Z")


def svg(w, h, body, defs=""):
    d = f"<defs>{defs}</defs>" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">{d}{body}</svg>\n')


def write(outdir, rel, text):
    """Writes OUTDIR/rel.svg, leaving the file untouched when unchanged so the baker skips it."""
    write_text(os.path.join(outdir, rel + ".svg"), text)


def write_text(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if os.path.exists(path):
        with open(path, encoding="utf-8") as fh:
            if fh.read() == text:
                return
    with open(path, "w", encoding="utf-8") as fh:
        fh.write(text)


def rng(seed):
    """Small deterministic generator so every build draws the same picture."""
    state = [seed * 2654435761 % 4294967296 or 1]

    def nxt():
        x = state[0]
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        state[0] = x
        return x / 4294967296.0
    return nxt
