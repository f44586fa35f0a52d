#!/usr/bin/env python3
"""Full-screen backdrops: the candy salon behind the main menu and the bathroom wall behind the hand wash."""
import math
import random
import sys

import uistyle as st
from boards import polish_bottle
from uistyle import f

W, H = 1920, 1080
BOTTLES = ["#ff4d5e", "#ff7eb6", "#ff9a3c", "#ffd93d", "#5ccf7a", "#4a9cf0", "#9b6bff", "#a8704a", "#6fd6ea"]


def bunting(y, sag, colours):
    out = [f'<path d="M-20,{y} Q{W / 2},{y + sag * 2} {W + 20},{y}" fill="none" stroke="#ffffff" stroke-width="6"/>']
    n = 17
    for i in range(n):
        t = (i + 0.5) / n
        x = -20 + t * (W + 40)
        yy = (1 - t) ** 2 * y + 2 * (1 - t) * t * (y + sag * 2) + t ** 2 * y
        c = colours[i % len(colours)]
        out.append(f'<path d="M{f(x - 36)},{f(yy)} L{f(x + 36)},{f(yy)} L{f(x)},{f(yy + 70)} Z" fill="{c}" '
                   f'stroke="{st.darker(c, 0.2)}" stroke-width="4" stroke-linejoin="round"/>')
    return "".join(out)


def shelf(x, y, w, bottles):
    out = [f'<rect x="{x}" y="{y}" width="{w}" height="26" rx="13" fill="#ffffff" stroke="#e7a9c9" stroke-width="5"/>',
           f'<path d="M{x + 40},{y + 26} L{x + 60},{y + 70} M{x + w - 40},{y + 26} L{x + w - 60},{y + 70}" '
           f'stroke="#e7a9c9" stroke-width="10" stroke-linecap="round"/>']
    step = w / (len(bottles) + 1)
    for i, c in enumerate(bottles):
        size = 58 + (i * 13) % 20
        out.append(polish_bottle(x + step * (i + 1), y + 2, size, c))
    return "".join(out)


def plant(x, y):
    leaves = "".join(f'<ellipse cx="{f(x + dx)}" cy="{f(y - 70 + dy)}" rx="22" ry="56" fill="{c}" stroke="#3f9c6f" stroke-width="5" '
                     f'transform="rotate({r} {f(x + dx)} {f(y - 70 + dy)})"/>'
                     for dx, dy, r, c in ((-40, 10, -35, "#7ee0b5"), (40, 10, 35, "#7ee0b5"), (-16, -20, -12, "#9bedc8"),
                                          (18, -22, 14, "#9bedc8"), (0, -40, 0, "#7ee0b5")))
    return (leaves + f'<path d="M{x - 60},{y - 20} L{x + 60},{y - 20} L{x + 46},{y + 80} Q{x + 44},{y + 92} {x + 30},{y + 92} '
            f'L{x - 30},{y + 92} Q{x - 44},{y + 92} {x - 46},{y + 80} Z" fill="#ffb38a" stroke="#d9835a" stroke-width="6" stroke-linejoin="round"/>'
            f'<rect x="{x - 68}" y="{y - 34}" width="136" height="28" rx="12" fill="#ffc9a8" stroke="#d9835a" stroke-width="6"/>')


def sparkles(rng, n, area, colours):
    x0, y0, x1, y1 = area
    out = []
    for _ in range(n):
        x, y, r = rng.uniform(x0, x1), rng.uniform(y0, y1), rng.uniform(8, 18)
        out.append(f'<path d="{st.sparkle_path(x, y, r)}" fill="{rng.choice(colours)}" fill-opacity="0.8"/>')
    return "".join(out)


def menu_background():
    rng = random.Random(7)
    defs = ('<pattern id="stripes" width="120" height="1080" patternUnits="userSpaceOnUse">'
            '<rect width="120" height="1080" fill="#ffd6e8"/><rect width="60" height="1080" fill="#ffe4f0"/></pattern>'
            '<radialGradient id="glow" cx="0.5" cy="0.42" r="0.5"><stop offset="0" stop-color="#ffffff" stop-opacity="0.85"/>'
            '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>'
            '<pattern id="floor" width="120" height="120" patternUnits="userSpaceOnUse">'
            '<rect width="120" height="120" fill="#e9d6ff"/><rect width="60" height="60" fill="#f4eaff"/>'
            '<rect x="60" y="60" width="60" height="60" fill="#f4eaff"/></pattern>')
    dots = "".join(f'<circle cx="{x}" cy="{y}" r="4" fill="#ffffff" fill-opacity="0.7"/>'
                   for x in range(30, W, 60) for y in range(190, 880, 120))
    counter = (f'<rect x="0" y="900" width="{W}" height="180" fill="url(#floor)"/>'
               f'<rect x="0" y="888" width="{W}" height="24" fill="#ffffff"/>'
               f'<rect x="0" y="896" width="{W}" height="8" fill="#f2b8d5"/>')
    mirror = ('<ellipse cx="960" cy="470" rx="560" ry="360" fill="#e8f7ff" stroke="#ffffff" stroke-width="26"/>'
              '<ellipse cx="960" cy="470" rx="560" ry="360" fill="none" stroke="#f5a9cc" stroke-width="8"/>'
              '<path d="M620,330 Q700,230 800,200" fill="none" stroke="#ffffff" stroke-width="22" stroke-linecap="round" stroke-opacity="0.8"/>'
              '<path d="M640,400 Q670,350 710,320" fill="none" stroke="#ffffff" stroke-width="14" stroke-linecap="round" stroke-opacity="0.8"/>'
              + "".join(f'<circle cx="{f(960 + 590 * math.cos(a / 20 * 6.2832))}" '
                        f'cy="{f(470 + 390 * math.sin(a / 20 * 6.2832))}" r="12" fill="{st.GOLD}" stroke="#ffffff" stroke-width="4"/>'
                        for a in range(20)))
    body = (f'<rect width="{W}" height="{H}" fill="url(#stripes)"/>{dots}'
            + mirror
            + f'<rect width="{W}" height="{H}" fill="url(#glow)"/>'
            + bunting(20, 60, ["#ff7eb6", "#ffd93d", "#6fd6ea", "#7ee0b5", "#c6a4ff", "#ff9a3c"])
            + shelf(40, 420, 300, BOTTLES[:4]) + shelf(1580, 420, 300, BOTTLES[4:8])
            + shelf(60, 700, 260, BOTTLES[5:8]) + shelf(1600, 700, 260, [BOTTLES[0], BOTTLES[8], BOTTLES[2]])
            + counter + plant(150, 860) + plant(1770, 860)
            + sparkles(rng, 18, (380, 140, 1540, 860), ["#ffffff", st.GOLD, "#ffffff"]))
    return st.svg(W, H, body, defs)


def bathroom():
    rng = random.Random(3)
    tile = 128
    defs = (f'<pattern id="tiles" width="{tile}" height="{tile}" patternUnits="userSpaceOnUse">'
            f'<rect width="{tile}" height="{tile}" fill="#dff4f7"/>'
            f'<rect x="5" y="5" width="{tile - 10}" height="{tile - 10}" rx="16" fill="#cdeef3"/>'
            f'<rect x="14" y="12" width="{tile - 46}" height="14" rx="7" fill="#ffffff" fill-opacity="0.55"/></pattern>'
            f'<pattern id="lower" width="{tile}" height="{tile}" patternUnits="userSpaceOnUse">'
            f'<rect width="{tile}" height="{tile}" fill="#efe3fb"/>'
            f'<rect x="5" y="5" width="{tile - 10}" height="{tile - 10}" rx="16" fill="#e3d3f6"/></pattern>'
            '<radialGradient id="light" cx="0.5" cy="0.45" r="0.6"><stop offset="0" stop-color="#ffffff" stop-opacity="0.6"/>'
            '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>')
    bubbles = []
    for _ in range(22):
        x, y, r = rng.uniform(40, W - 40), rng.uniform(60, 760), rng.uniform(10, 34)
        if 480 < x < 1440 and 180 < y < 900:
            continue
        bubbles.append(f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(r)}" fill="#ffffff" fill-opacity="0.45" stroke="#ffffff" stroke-width="3"/>'
                       f'<circle cx="{f(x - r * 0.35)}" cy="{f(y - r * 0.35)}" r="{f(r * 0.22)}" fill="#ffffff"/>')
    band = "".join(f'<circle cx="{x}" cy="790" r="11" fill="{c}"/>'
                   for x, c in zip(range(30, W, 70), [st.CANDY["pink"], st.CANDY["lemon"], st.CANDY["aqua"], st.CANDY["lilac"]] * 30))
    body = (f'<rect width="{W}" height="{H}" fill="url(#tiles)"/>'
            f'<rect y="810" width="{W}" height="{H - 810}" fill="url(#lower)"/>'
            f'<rect y="768" width="{W}" height="44" fill="#ffffff"/>{band}'
            f'<rect y="806" width="{W}" height="8" fill="#d6c1ee"/>'
            f'<rect width="{W}" height="{H}" fill="url(#light)"/>' + "".join(bubbles))
    return st.svg(W, H, body, defs)


def main(out):
    st.write(out, "UI/menu_background", menu_background())
    st.write(out, "HandWash/background", bathroom())


if __name__ == "__main__":
    main(sys.argv[1])
