"""Gems, pearls and charms drawn at a centre and a half-size s; shared by the gem and ring sets."""
import math

import style
from style import f

LINE_W = 0.07  # outline width as a share of the half-size


def _stroke(c, s):
    return f'stroke="{style.darker(c, 0.38)}" stroke-width="{f(max(2.5, s * LINE_W))}" stroke-linejoin="round"'


def _spark(x, y, r):
    return (f'<path d="{style.star_path(x, y, r, r * 0.28, 4, -90)}" fill="#ffffff"/>'
            f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(r * 0.22)}" fill="#ffffff"/>')


def _poly(p):
    return "M" + " L".join(f"{f(x)},{f(y)}" for x, y in p) + " Z"


def round_gem(cx, cy, s, c):
    """A brilliant seen from above: a lit table, crown facets alternating light and dark."""
    n = 8
    outer = [(cx + s * math.cos(math.radians(-90 + 360 * i / n + 22.5)),
              cy + s * math.sin(math.radians(-90 + 360 * i / n + 22.5))) for i in range(n)]
    table = [(cx + s * 0.52 * math.cos(math.radians(-90 + 360 * i / n)),
              cy + s * 0.52 * math.sin(math.radians(-90 + 360 * i / n))) for i in range(n)]
    out = [f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(s)}" fill="{c}"/>']
    for i in range(n):
        shade = style.lighter(c, 0.35) if i in (6, 7, 0) else (style.darker(c, 0.18) if i in (2, 3, 4) else c)
        a, b = table[i], table[(i + 1) % n]
        out.append(f'<path d="{_poly([a, outer[i], b])}" fill="{shade}"/>')
    out.append(f'<path d="{_poly(table)}" fill="{style.lighter(c, 0.5)}" '
               f'stroke="{style.lighter(c, 0.7)}" stroke-width="{f(max(1.5, s * 0.03))}"/>')
    for i in range(n):
        out.append(f'<path d="M{f(table[i][0])},{f(table[i][1])} L{f(outer[i][0])},{f(outer[i][1])}" '
                   f'stroke="{style.darker(c, 0.25)}" stroke-opacity="0.45" stroke-width="{f(max(1.2, s * 0.025))}"/>')
    out.append(f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(s)}" fill="none" {_stroke(c, s)}/>')
    out.append(_spark(cx - s * 0.3, cy - s * 0.32, s * 0.3))
    return "".join(out)


def oval_gem(cx, cy, s, c, ratio=0.72):
    rx, ry = s * ratio, s
    out = [f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" fill="{c}"/>',
           f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx * 0.55)}" ry="{f(ry * 0.55)}" fill="{style.lighter(c, 0.45)}"/>',
           f'<path d="M{f(cx - rx)},{f(cy)} A{f(rx)},{f(ry)} 0 0 1 {f(cx)},{f(cy - ry)} L{f(cx)},{f(cy - ry * 0.55)} '
           f'A{f(rx * 0.55)},{f(ry * 0.55)} 0 0 0 {f(cx - rx * 0.55)},{f(cy)} Z" fill="{style.lighter(c, 0.25)}"/>',
           f'<path d="M{f(cx + rx)},{f(cy)} A{f(rx)},{f(ry)} 0 0 1 {f(cx)},{f(cy + ry)} L{f(cx)},{f(cy + ry * 0.55)} '
           f'A{f(rx * 0.55)},{f(ry * 0.55)} 0 0 0 {f(cx + rx * 0.55)},{f(cy)} Z" fill="{style.darker(c, 0.15)}"/>',
           f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" fill="none" {_stroke(c, s)}/>',
           _spark(cx - rx * 0.35, cy - ry * 0.4, s * 0.28)]
    return "".join(out)


def cut_gem(cx, cy, s, c, w=0.78, h=1.0, corner=0.3):
    """Emerald cut: stepped octagons."""
    def octo(k):
        ww, hh, cc = s * w * k, s * h * k, s * corner * k
        return [(cx - ww + cc, cy - hh), (cx + ww - cc, cy - hh), (cx + ww, cy - hh + cc), (cx + ww, cy + hh - cc),
                (cx + ww - cc, cy + hh), (cx - ww + cc, cy + hh), (cx - ww, cy + hh - cc), (cx - ww, cy - hh + cc)]
    o, m, t = octo(1), octo(0.74), octo(0.46)
    out = [f'<path d="{_poly(o)}" fill="{c}"/>']
    for i, shade in ((0, 0.35), (7, 0.3), (6, 0.15), (1, 0.2)):
        a, b = o[i], o[(i + 1) % 8]
        out.append(f'<path d="{_poly([a, b, m[(i + 1) % 8], m[i]])}" fill="{style.lighter(c, shade)}"/>')
    for i in (3, 4, 5):
        a, b = o[i], o[(i + 1) % 8]
        out.append(f'<path d="{_poly([a, b, m[(i + 1) % 8], m[i]])}" fill="{style.darker(c, 0.16)}"/>')
    out.append(f'<path d="{_poly(m)}" fill="{style.lighter(c, 0.2)}"/>')
    out.append(f'<path d="{_poly(t)}" fill="{style.lighter(c, 0.48)}"/>')
    out.append(f'<path d="{_poly(o)}" fill="none" {_stroke(c, s)}/>')
    out.append(_spark(cx - s * w * 0.4, cy - s * h * 0.45, s * 0.28))
    return "".join(out)


def heart_gem(cx, cy, s, c):
    out = [f'<path d="{style.heart_path(cx, cy, s)}" fill="{c}" {_stroke(c, s)}/>',
           f'<path d="{style.heart_path(cx, cy + s * 0.05, s * 0.58)}" fill="{style.lighter(c, 0.35)}"/>',
           f'<path d="M{f(cx - s * 0.62)},{f(cy - s * 0.35)} C{f(cx - s * 0.6)},{f(cy - s * 0.7)} '
           f'{f(cx - s * 0.25)},{f(cy - s * 0.72)} {f(cx - s * 0.15)},{f(cy - s * 0.5)}" fill="none" '
           f'stroke="#ffffff" stroke-width="{f(s * 0.14)}" stroke-linecap="round"/>',
           _spark(cx + s * 0.42, cy - s * 0.4, s * 0.22)]
    return "".join(out)


def star_gem(cx, cy, s, c):
    p = style.star_points(cx, cy + s * 0.06, s, s * 0.5)
    out = [f'<path d="{_poly(p)}" fill="{c}"/>']
    for i in range(10):
        a, b = p[i], p[(i + 1) % 10]
        light = i in (8, 9, 0, 1)
        out.append(f'<path d="{_poly([(cx, cy + s * 0.06), a, b])}" '
                   f'fill="{style.lighter(c, 0.35) if light else (style.darker(c, 0.12) if i in (3, 4, 5, 6) else c)}"/>')
    out.append(f'<path d="{_poly(p)}" fill="none" {_stroke(c, s)}/>')
    out.append(_spark(cx - s * 0.22, cy - s * 0.18, s * 0.24))
    return "".join(out)


def pearl(cx, cy, s, c="#fff6f8", gid="pearl"):
    return (f'<radialGradient id="{gid}" cx="0.36" cy="0.32" r="0.75">'
            f'<stop offset="0" stop-color="#ffffff"/><stop offset="0.55" stop-color="{c}"/>'
            f'<stop offset="1" stop-color="{style.darker(c, 0.14)}"/></radialGradient>'
            f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(s)}" fill="url(#{gid})" stroke="{style.darker(c, 0.3)}" '
            f'stroke-width="{f(max(2, s * LINE_W * 0.8))}"/>'
            f'<ellipse cx="{f(cx - s * 0.34)}" cy="{f(cy - s * 0.38)}" rx="{f(s * 0.24)}" ry="{f(s * 0.15)}" '
            f'transform="rotate(-35 {f(cx - s * 0.34)} {f(cy - s * 0.38)})" fill="#ffffff"/>')


def bow(cx, cy, s, c):
    k = s
    loop_l = (f"M{f(cx)},{f(cy)} C{f(cx - k * 0.4)},{f(cy - k * 0.75)} {f(cx - k * 1.05)},{f(cy - k * 0.75)} "
              f"{f(cx - k * 1.0)},{f(cy - k * 0.05)} C{f(cx - k * 0.98)},{f(cy + k * 0.6)} {f(cx - k * 0.4)},{f(cy + k * 0.5)} "
              f"{f(cx)},{f(cy)} Z")
    loop_r = (f"M{f(cx)},{f(cy)} C{f(cx + k * 0.4)},{f(cy - k * 0.75)} {f(cx + k * 1.05)},{f(cy - k * 0.75)} "
              f"{f(cx + k * 1.0)},{f(cy - k * 0.05)} C{f(cx + k * 0.98)},{f(cy + k * 0.6)} {f(cx + k * 0.4)},{f(cy + k * 0.5)} "
              f"{f(cx)},{f(cy)} Z")
    tails = (f"M{f(cx - k * 0.1)},{f(cy + k * 0.1)} L{f(cx - k * 0.55)},{f(cy + k * 0.95)} L{f(cx - k * 0.25)},{f(cy + k * 0.85)} "
             f"L{f(cx - k * 0.1)},{f(cy + k * 1.0)} L{f(cx + k * 0.05)},{f(cy + k * 0.15)} Z "
             f"M{f(cx + k * 0.1)},{f(cy + k * 0.1)} L{f(cx + k * 0.55)},{f(cy + k * 0.95)} L{f(cx + k * 0.25)},{f(cy + k * 0.85)} "
             f"L{f(cx + k * 0.1)},{f(cy + k * 1.0)} L{f(cx - k * 0.05)},{f(cy + k * 0.15)} Z")
    dk = style.darker(c, 0.15)
    return (f'<path d="{tails}" fill="{dk}" {_stroke(c, s)}/>'
            f'<path d="{loop_l}" fill="{c}" {_stroke(c, s)}/><path d="{loop_r}" fill="{c}" {_stroke(c, s)}/>'
            f'<path d="M{f(cx - k * 0.25)},{f(cy - k * 0.08)} C{f(cx - k * 0.5)},{f(cy - k * 0.4)} {f(cx - k * 0.8)},{f(cy - k * 0.35)} '
            f'{f(cx - k * 0.8)},{f(cy - k * 0.12)}" fill="none" stroke="#ffffff" stroke-opacity="0.8" '
            f'stroke-width="{f(k * 0.1)}" stroke-linecap="round"/>'
            f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(k * 0.24)}" ry="{f(k * 0.28)}" fill="{style.lighter(c, 0.2)}" {_stroke(c, s)}/>'
            f'<circle cx="{f(cx - k * 0.07)}" cy="{f(cy - k * 0.09)}" r="{f(k * 0.07)}" fill="#ffffff"/>')


def flower(cx, cy, s, c, centre="#ffe066", petals=5):
    out = []
    for i in range(petals):
        a = -90 + 360 * i / petals
        px, py = cx + s * 0.52 * math.cos(math.radians(a)), cy + s * 0.52 * math.sin(math.radians(a))
        out.append(f'<ellipse cx="{f(px)}" cy="{f(py)}" rx="{f(s * 0.42)}" ry="{f(s * 0.5)}" '
                   f'transform="rotate({f(a + 90)} {f(px)} {f(py)})" fill="{c}" {_stroke(c, s)}/>')
    for i in range(petals):
        a = -90 + 360 * i / petals
        px, py = cx + s * 0.62 * math.cos(math.radians(a)), cy + s * 0.62 * math.sin(math.radians(a))
        out.append(f'<ellipse cx="{f(px)}" cy="{f(py)}" rx="{f(s * 0.14)}" ry="{f(s * 0.24)}" '
                   f'transform="rotate({f(a + 90)} {f(px)} {f(py)})" fill="{style.lighter(c, 0.45)}"/>')
    out.append(f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(s * 0.3)}" fill="{centre}" {_stroke(centre, s)}/>')
    out.append(f'<circle cx="{f(cx - s * 0.09)}" cy="{f(cy - s * 0.1)}" r="{f(s * 0.09)}" fill="#ffffff"/>')
    return "".join(out)


def drop_gem(cx, cy, s, c):
    d = (f"M{f(cx)},{f(cy - s)} C{f(cx + s * 0.35)},{f(cy - s * 0.45)} {f(cx + s * 0.72)},{f(cy - s * 0.05)} "
         f"{f(cx + s * 0.72)},{f(cy + s * 0.32)} C{f(cx + s * 0.72)},{f(cy + s * 0.75)} {f(cx + s * 0.38)},{f(cy + s)} "
         f"{f(cx)},{f(cy + s)} C{f(cx - s * 0.38)},{f(cy + s)} {f(cx - s * 0.72)},{f(cy + s * 0.75)} "
         f"{f(cx - s * 0.72)},{f(cy + s * 0.32)} C{f(cx - s * 0.72)},{f(cy - s * 0.05)} {f(cx - s * 0.35)},{f(cy - s * 0.45)} "
         f"{f(cx)},{f(cy - s)} Z")
    return (f'<path d="{d}" fill="{c}"/>'
            f'<path d="M{f(cx)},{f(cy - s * 0.55)} L{f(cx + s * 0.4)},{f(cy + s * 0.3)} L{f(cx)},{f(cy + s * 0.7)} '
            f'L{f(cx - s * 0.4)},{f(cy + s * 0.3)} Z" fill="{style.lighter(c, 0.42)}"/>'
            f'<path d="M{f(cx)},{f(cy - s)} L{f(cx)},{f(cy - s * 0.55)} L{f(cx - s * 0.4)},{f(cy + s * 0.3)} '
            f'L{f(cx - s * 0.72)},{f(cy + s * 0.32)} C{f(cx - s * 0.72)},{f(cy - s * 0.05)} {f(cx - s * 0.35)},{f(cy - s * 0.45)} '
            f'{f(cx)},{f(cy - s)} Z" fill="{style.lighter(c, 0.22)}"/>'
            f'<path d="{d}" fill="none" {_stroke(c, s)}/>' + _spark(cx - s * 0.25, cy + s * 0.05, s * 0.24))


def marquise(cx, cy, s, c):
    w = s * 0.55
    d = (f"M{f(cx)},{f(cy - s)} C{f(cx + w * 1.25)},{f(cy - s * 0.45)} {f(cx + w * 1.25)},{f(cy + s * 0.45)} {f(cx)},{f(cy + s)} "
         f"C{f(cx - w * 1.25)},{f(cy + s * 0.45)} {f(cx - w * 1.25)},{f(cy - s * 0.45)} {f(cx)},{f(cy - s)} Z")
    return (f'<path d="{d}" fill="{c}"/>'
            f'<path d="M{f(cx)},{f(cy - s * 0.6)} L{f(cx + w * 0.5)},{f(cy)} L{f(cx)},{f(cy + s * 0.6)} L{f(cx - w * 0.5)},{f(cy)} Z" '
            f'fill="{style.lighter(c, 0.45)}"/>'
            f'<path d="M{f(cx)},{f(cy - s)} L{f(cx)},{f(cy - s * 0.6)} L{f(cx - w * 0.5)},{f(cy)} L{f(cx - w * 0.94)},{f(cy)} '
            f'C{f(cx - w * 0.9)},{f(cy - s * 0.4)} {f(cx - w * 0.5)},{f(cy - s * 0.75)} {f(cx)},{f(cy - s)} Z" '
            f'fill="{style.lighter(c, 0.25)}"/>'
            f'<path d="{d}" fill="none" {_stroke(c, s)}/>' + _spark(cx - w * 0.35, cy - s * 0.3, s * 0.24))


def trillion(cx, cy, s, c):
    p = [(cx, cy - s), (cx + s * 0.95, cy + s * 0.68), (cx - s * 0.95, cy + s * 0.68)]
    d = style.smooth_closed(p, tension=0.35)
    q = [(cx, cy - s * 0.38), (cx + s * 0.42, cy + s * 0.38), (cx - s * 0.42, cy + s * 0.38)]
    out = [f'<path d="{d}" fill="{c}"/>',
           f'<path d="{_poly([p[0], q[0], q[2], p[2]])}" fill="{style.lighter(c, 0.3)}"/>',
           f'<path d="{_poly([p[1], q[1], q[2], p[2]])}" fill="{style.darker(c, 0.14)}"/>',
           f'<path d="{_poly(q)}" fill="{style.lighter(c, 0.5)}"/>',
           f'<path d="{d}" fill="none" {_stroke(c, s)}/>', _spark(cx - s * 0.2, cy - s * 0.05, s * 0.22)]
    return "".join(out)


def butterfly(cx, cy, s, c):
    dk = style.darker(c, 0.12)
    out = []
    for side in (-1, 1):
        up = (f"M{f(cx)},{f(cy - s * 0.1)} C{f(cx + side * s * 0.3)},{f(cy - s * 0.95)} {f(cx + side * s * 1.05)},{f(cy - s * 0.9)} "
              f"{f(cx + side * s * 0.95)},{f(cy - s * 0.3)} C{f(cx + side * s * 0.9)},{f(cy - s * 0.02)} {f(cx + side * s * 0.4)},{f(cy + s * 0.05)} "
              f"{f(cx)},{f(cy)} Z")
        lo = (f"M{f(cx)},{f(cy)} C{f(cx + side * s * 0.5)},{f(cy + s * 0.05)} {f(cx + side * s * 0.85)},{f(cy + s * 0.35)} "
              f"{f(cx + side * s * 0.6)},{f(cy + s * 0.72)} C{f(cx + side * s * 0.4)},{f(cy + s * 0.95)} {f(cx + side * s * 0.1)},{f(cy + s * 0.6)} "
              f"{f(cx)},{f(cy + s * 0.15)} Z")
        out.append(f'<path d="{lo}" fill="{dk}" {_stroke(c, s)}/>')
        out.append(f'<path d="{up}" fill="{c}" {_stroke(c, s)}/>')
        out.append(f'<circle cx="{f(cx + side * s * 0.55)}" cy="{f(cy - s * 0.45)}" r="{f(s * 0.17)}" fill="{style.lighter(c, 0.55)}"/>')
        out.append(f'<circle cx="{f(cx + side * s * 0.42)}" cy="{f(cy + s * 0.42)}" r="{f(s * 0.1)}" fill="{style.lighter(c, 0.5)}"/>')
    out.append(f'<ellipse cx="{f(cx)}" cy="{f(cy + s * 0.1)}" rx="{f(s * 0.1)}" ry="{f(s * 0.5)}" fill="#5a3d7a"/>')
    out.append(f'<path d="M{f(cx - s * 0.04)},{f(cy - s * 0.35)} Q{f(cx - s * 0.15)},{f(cy - s * 0.75)} {f(cx - s * 0.3)},{f(cy - s * 0.8)} '
               f'M{f(cx + s * 0.04)},{f(cy - s * 0.35)} Q{f(cx + s * 0.15)},{f(cy - s * 0.75)} {f(cx + s * 0.3)},{f(cy - s * 0.8)}" '
               f'fill="none" stroke="#5a3d7a" stroke-width="{f(s * 0.06)}" stroke-linecap="round"/>')
    return "".join(out)


def moon(cx, cy, s, c):
    d = (f"M{f(cx + s * 0.2)},{f(cy - s)} A{f(s)},{f(s)} 0 1 0 {f(cx + s * 0.85)},{f(cy + s * 0.55)} "
         f"A{f(s * 0.78)},{f(s * 0.78)} 0 1 1 {f(cx + s * 0.2)},{f(cy - s)} Z")
    return (f'<path d="{d}" fill="{c}" {_stroke(c, s)}/>'
            f'<path d="M{f(cx - s * 0.55)},{f(cy - s * 0.35)} C{f(cx - s * 0.7)},{f(cy + s * 0.1)} {f(cx - s * 0.45)},{f(cy + s * 0.5)} '
            f'{f(cx - s * 0.1)},{f(cy + s * 0.65)}" fill="none" stroke="#ffffff" stroke-opacity="0.85" '
            f'stroke-width="{f(s * 0.12)}" stroke-linecap="round"/>'
            + _spark(cx + s * 0.55, cy - s * 0.55, s * 0.26))


def princess(cx, cy, s, c):
    k = s * 0.82
    o = [(cx - k, cy - k), (cx + k, cy - k), (cx + k, cy + k), (cx - k, cy + k)]
    out = [f'<rect x="{f(cx - k)}" y="{f(cy - k)}" width="{f(2 * k)}" height="{f(2 * k)}" rx="{f(k * 0.12)}" fill="{c}"/>']
    shades = [style.lighter(c, 0.4), style.lighter(c, 0.1), style.darker(c, 0.15), style.lighter(c, 0.25)]
    for i in range(4):
        out.append(f'<path d="{_poly([(cx, cy), o[i], o[(i + 1) % 4]])}" fill="{shades[i]}"/>')
    t = k * 0.42
    out.append(f'<path d="{_poly([(cx, cy - t), (cx + t, cy), (cx, cy + t), (cx - t, cy)])}" fill="{style.lighter(c, 0.55)}"/>')
    out.append(f'<rect x="{f(cx - k)}" y="{f(cy - k)}" width="{f(2 * k)}" height="{f(2 * k)}" rx="{f(k * 0.12)}" '
               f'fill="none" {_stroke(c, s)}/>')
    out.append(_spark(cx - k * 0.45, cy - k * 0.45, s * 0.26))
    return "".join(out)


def crown(cx, cy, s, c):
    p = [(cx - s, cy + s * 0.55), (cx - s, cy - s * 0.35), (cx - s * 0.5, cy + s * 0.05), (cx, cy - s * 0.7),
         (cx + s * 0.5, cy + s * 0.05), (cx + s, cy - s * 0.35), (cx + s, cy + s * 0.55)]
    out = [f'<path d="{_poly(p)}" fill="{c}" {_stroke(c, s)}/>',
           f'<rect x="{f(cx - s)}" y="{f(cy + s * 0.3)}" width="{f(2 * s)}" height="{f(s * 0.25)}" fill="{style.darker(c, 0.1)}"/>',
           f'<path d="{_poly(p)}" fill="none" {_stroke(c, s)}/>']
    for x, y, g in ((cx - s, cy - s * 0.38, "#ff5d8f"), (cx, cy - s * 0.74, "#8cc8ff"), (cx + s, cy - s * 0.38, "#7ee0b5")):
        out.append(f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(s * 0.16)}" fill="{g}" {_stroke(g, s * 0.5)}/>')
    out.append(round_gem(cx, cy + s * 0.1, s * 0.2, "#ff5d8f"))
    return "".join(out)
