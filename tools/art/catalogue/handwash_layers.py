#!/usr/bin/env python3
"""Dirt, foam, water drops and cream over each hand: cut to the shared hand outline, above the sleeve."""
import math
import sys

import handgeom as g
import hands
import style

POLY = g.outline_polygon()
SKIN_BOTTOM = hands.SLEEVE_TOP + 4


def spots(rnd, count, margin, tries=4000):
    """Points inside the skin, spread so no two crowd each other."""
    out = []
    for _ in range(tries):
        if len(out) == count:
            break
        x, y = rnd() * g.W, 100 + rnd() * (SKIN_BOTTOM - 100)
        if not style.inside(POLY, x, y, margin):
            continue
        if any(math.hypot(x - a, y - b) < margin * 1.6 for a, b in out):
            continue
        out.append((x, y))
    return out


def on_hand(body):
    d = g.outline_path()
    return (f'<clipPath id="skin"><path d="{d}"/></clipPath>'
            f'<clipPath id="above"><rect width="{g.W}" height="{SKIN_BOTTOM}"/></clipPath>'
            f'<g clip-path="url(#skin)"><g clip-path="url(#above)">{body}</g></g>')


def dirt(n):
    rnd = style.rng(100 + n)
    # mud darker than light skin, lighter clay on deep skin, so it always shows
    mud = ["#8a6a45", "#7a5a3a", "#5e3f24", "#c9a77c"][n - 1]
    paints = ["#4f8dff", "#3fc67a", "#b455e0", "#ff8a1f"]
    out = []
    for i, (x, y) in enumerate(spots(rnd, 11, 34)):
        r = 34 + rnd() * 30
        if i % 3 == 2:
            c = paints[(i + n) % len(paints)]
            out.append(f'<path d="{style.blob_path(x, y, r * 0.8, rnd, 11, 0.35)}" fill="{c}" '
                       f'stroke="{style.darker(c, 0.3)}" stroke-width="5"/>')
            for _ in range(3):
                a = rnd() * 2 * math.pi
                out.append(f'<circle cx="{style.f(x + math.cos(a) * r * 1.25)}" cy="{style.f(y + math.sin(a) * r * 1.25)}" '
                           f'r="{style.f(6 + rnd() * 7)}" fill="{c}" stroke="{style.darker(c, 0.3)}" stroke-width="3"/>')
        else:
            out.append(f'<path d="{style.blob_path(x, y, r, rnd)}" fill="{mud}" '
                       f'stroke="{style.darker(mud, 0.35)}" stroke-width="5"/>')
            out.append(f'<path d="{style.blob_path(x - r * 0.2, y - r * 0.25, r * 0.45, rnd)}" '
                       f'fill="{style.lighter(mud, 0.25)}"/>')
    # smaller smears reach along the fingers
    for x, y in spots(rnd, 10, 22):
        r = 15 + rnd() * 8
        out.append(f'<path d="{style.blob_path(x, y, r, rnd, 8, 0.3)}" fill="{mud}" '
                   f'stroke="{style.darker(mud, 0.35)}" stroke-width="4"/>')
    for x, y in spots(rnd, 40, 14):
        c = ["#ffd84a", "#ffffff", "#ff8fc7"][int(rnd() * 3)]
        out.append(f'<path d="{style.star_path(x, y, 9, 3.5, 4, -90)}" fill="{c}" '
                   f'stroke="{style.darker(c, 0.35)}" stroke-width="1.5"/>')
    return on_hand("".join(out))


def foam(n):
    rnd = style.rng(200 + n)
    edge = "#b9c8ee"
    out = [f'<rect width="{g.W}" height="{g.H}" fill="#f3f6ff"/>']
    for _ in range(520):
        x, y = rnd() * g.W, 60 + rnd() * (SKIN_BOTTOM - 40)
        if not style.inside(POLY, x, y, -20):
            continue
        r = 12 + rnd() * 30
        out.append(f'<circle cx="{style.f(x)}" cy="{style.f(y)}" r="{style.f(r)}" fill="#ffffff" '
                   f'stroke="{edge}" stroke-width="3.5"/>')
        out.append(f'<path d="M{style.f(x - r * 0.55)},{style.f(y - r * 0.1)} A{style.f(r * 0.6)},{style.f(r * 0.6)} 0 0 1 '
                   f'{style.f(x - r * 0.05)},{style.f(y - r * 0.6)}" fill="none" stroke="#c9e6ff" '
                   f'stroke-width="{style.f(max(2.5, r * 0.16))}" stroke-linecap="round"/>')
    for x, y in spots(rnd, 14, 30):
        out.append(f'<circle cx="{style.f(x)}" cy="{style.f(y)}" r="{style.f(18 + rnd() * 12)}" fill="#eaf4ff" '
                   f'stroke="#9fc3f0" stroke-width="3.5"/>')
    return on_hand("".join(out))


def drop(x, y, s, ang):
    F = style.f
    d = (f"M0,{F(-s * 1.5)} C{F(s * 0.35)},{F(-s * 0.9)} {F(s)},{F(-s * 0.25)} {F(s)},{F(s * 0.3)} "
         f"C{F(s)},{F(s * 0.85)} {F(s * 0.55)},{F(s * 1.2)} 0,{F(s * 1.2)} "
         f"C{F(-s * 0.55)},{F(s * 1.2)} {F(-s)},{F(s * 0.85)} {F(-s)},{F(s * 0.3)} "
         f"C{F(-s)},{F(-s * 0.25)} {F(-s * 0.35)},{F(-s * 0.9)} 0,{F(-s * 1.5)} Z")
    return (f'<g transform="translate({style.f(x)},{style.f(y)}) rotate({style.f(ang)})">'
            f'<path d="{d}" fill="#8fd3ff" stroke="#3f8fd0" stroke-width="3.5"/>'
            f'<path d="M{style.f(-s * 0.5)},{style.f(s * 0.2)} C{style.f(-s * 0.5)},{style.f(-s * 0.3)} '
            f'{style.f(-s * 0.25)},{style.f(-s * 0.6)} {style.f(-s * 0.05)},{style.f(-s * 0.85)}" fill="none" '
            f'stroke="#ffffff" stroke-width="{style.f(max(2.5, s * 0.22))}" stroke-linecap="round"/>'
            f'<ellipse cx="{style.f(s * 0.35)}" cy="{style.f(s * 0.55)}" rx="{style.f(s * 0.2)}" '
            f'ry="{style.f(s * 0.12)}" fill="#d8f1ff"/></g>')


def water_drops(n):
    rnd = style.rng(300 + n)
    out = [drop(x, y, 9 + rnd() * 12, -20 + rnd() * 40) for x, y in spots(rnd, 70, 16)]
    out += [f'<circle cx="{style.f(x)}" cy="{style.f(y)}" r="{style.f(4 + rnd() * 4)}" fill="#a9ddff" '
            f'stroke="#3f8fd0" stroke-width="2"/>' for x, y in spots(rnd, 60, 9)]
    return on_hand("".join(out))


def cream(n):
    rnd = style.rng(400 + n)
    base = "#fff1f4"
    out = [f'<rect width="{g.W}" height="{g.H}" fill="{base}"/>']
    # thick swirls of lotion with a pink rim, then glossy streaks
    for x, y in spots(rnd, 16, 40):
        r = 36 + rnd() * 26
        out.append(f'<path d="{style.blob_path(x, y, r, rnd, 10, 0.22)}" fill="#ffffff" stroke="#f7c6d4" '
                   f'stroke-width="5"/>')
        # a soft shade along the dollop's lower edge gives it body, without a drawn swirl
        out.append(f'<path d="M{style.f(x - r * 0.7)},{style.f(y + r * 0.2)} C{style.f(x - r * 0.4)},{style.f(y + r * 0.75)} '
                   f'{style.f(x + r * 0.5)},{style.f(y + r * 0.7)} {style.f(x + r * 0.75)},{style.f(y + r * 0.05)} '
                   f'C{style.f(x + r * 0.45)},{style.f(y + r * 0.45)} {style.f(x - r * 0.35)},{style.f(y + r * 0.5)} '
                   f'{style.f(x - r * 0.7)},{style.f(y + r * 0.2)} Z" fill="#fde1e9"/>')
        out.append(f'<ellipse cx="{style.f(x - r * 0.3)}" cy="{style.f(y - r * 0.3)}" rx="{style.f(r * 0.22)}" '
                   f'ry="{style.f(r * 0.13)}" transform="rotate(-30 {style.f(x - r * 0.3)} {style.f(y - r * 0.3)})" '
                   f'fill="#ffffff" stroke="#fbe3ea" stroke-width="2"/>')
    for k, f in enumerate(g.FINGERS):
        a = g.to_pic(f, -g.width_at(f, 0) * 0.22, f[3] * 0.15)
        b = g.to_pic(f, -g.width_at(f, 0) * 0.2, f[3] * 0.7)
        out.append(f'<path d="M{style.f(a[0])},{style.f(a[1])} L{style.f(b[0])},{style.f(b[1])}" stroke="#ffffff" '
                   f'stroke-width="16" stroke-linecap="round"/>')
    return on_hand("".join(out))


def main(out):
    for n in range(1, 5):
        style.write(out, f"HandWash/Dirt{n}", style.svg(g.W, g.H, dirt(n)))
        style.write(out, f"HandWash/Foam{n}", style.svg(g.W, g.H, foam(n)))
        style.write(out, f"HandWash/WaterDrops{n}", style.svg(g.W, g.H, water_drops(n)))
        style.write(out, f"HandWash/Cream{n}", style.svg(g.W, g.H, cream(n)))


if __name__ == "__main__":
    main(sys.argv[1])
