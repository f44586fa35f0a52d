#!/usr/bin/env python3
"""Fourteen rings seen from above across a finger, 200 x 120; the finger spans x 23..177."""
import math
import sys

import jewels as j
import style
from style import f

W, H = 200, 120
GOLD, SILVER, ROSE = "#ffcb45", "#e2e8f6", "#f9b8a4"


def band(metal, y=72, thick=24, stripes=None):
    """The band across the finger, darker where it turns round the finger's sides."""
    a, b = 22, 178
    top = f"M{a},{y - thick / 2 + 3} C60,{y - thick / 2 + 9} 140,{y - thick / 2 + 9} {b},{y - thick / 2 + 3} "
    d = (top + f"C{b + 6},{y - 4} {b + 6},{y + 6} {b},{y + thick / 2 + 3} "
         f"C140,{y + thick / 2 + 9} 60,{y + thick / 2 + 9} {a},{y + thick / 2 + 3} "
         f"C{a - 6},{y + 6} {a - 6},{y - 4} {a},{y - thick / 2 + 3} Z")
    out = [f'<clipPath id="band"><path d="{d}"/></clipPath>', f'<path d="{d}" fill="{metal}"/>',
           '<g clip-path="url(#band)">']
    if stripes:
        w = 172 / len(stripes)
        for i, c in enumerate(stripes):
            out.append(f'<rect x="{f(14 + i * w)}" y="0" width="{f(w + 0.5)}" height="{H}" fill="{c}"/>')
    out.append(f'<path d="M0,{y + thick / 2 - 2} C50,{y + thick / 2 + 6} 150,{y + thick / 2 + 6} 200,{y + thick / 2 - 2} L200,{H} L0,{H} Z" '
               f'fill="{style.darker(metal, 0.16)}"/>')
    out.append(f'<path d="M30,{y - thick / 2 + 9} C64,{y - thick / 2 + 14} 136,{y - thick / 2 + 14} 170,{y - thick / 2 + 9}" '
               f'fill="none" stroke="#ffffff" stroke-opacity="0.75" stroke-width="4" stroke-linecap="round"/>')
    out.append(f'<rect x="0" y="0" width="32" height="{H}" fill="{style.darker(metal, 0.2)}" fill-opacity="0.55"/>'
               f'<rect x="168" y="0" width="32" height="{H}" fill="{style.darker(metal, 0.2)}" fill-opacity="0.55"/>')
    out.append("</g>")
    out.append(f'<path d="{d}" fill="none" stroke="{style.darker(metal, 0.42)}" stroke-width="4" stroke-linejoin="round"/>')
    return "".join(out)


def setting(metal, cx=100, cy=62, r=30):
    """The cup the centre stone sits in."""
    return (f'<ellipse cx="{cx}" cy="{cy + r * 0.35}" rx="{f(r * 0.75)}" ry="{f(r * 0.45)}" fill="{style.darker(metal, 0.1)}" '
            f'stroke="{style.darker(metal, 0.42)}" stroke-width="4"/>')


def side_stones(c, metal):
    return "".join(f'<circle cx="{x}" cy="76" r="7" fill="{c}" stroke="{style.darker(c, 0.35)}" stroke-width="2.5"/>'
                   f'<circle cx="{x - 2}" cy="74" r="2" fill="#ffffff"/>' for x in (54, 146))


def halo(cx, cy, r, n):
    """Little diamonds round a centre stone."""
    return "".join(f'<circle cx="{f(cx + r * 0.8 * math.cos(2 * math.pi * i / n))}" '
                   f'cy="{f(cy + r * math.sin(2 * math.pi * i / n))}" r="6" fill="#ffffff" '
                   f'stroke="#9aa5c5" stroke-width="2.5"/>' for i in range(n))


RINGS = [
    lambda: band(GOLD) + setting(GOLD) + j.heart_gem(100, 54, 34, "#ff6fae"),
    lambda: band(SILVER) + setting(SILVER) + j.round_gem(100, 54, 36, "#4f8dff"),
    lambda: band(ROSE) + setting(ROSE) + j.pearl(100, 54, 32, "#fff6f0"),
    lambda: band(GOLD) + j.star_gem(100, 52, 40, "#ffe14d"),
    lambda: band(SILVER) + j.flower(100, 54, 38, "#ff8fc7"),
    lambda: band("#c6a4ff") + "".join(j.round_gem(x, 66, 15, c) for x, c in
                                      ((64, "#ff5d8f"), (100, "#ffe066"), (136, "#6fd6ea"))),
    lambda: band(GOLD) + setting(GOLD) + j.cut_gem(100, 52, 36, "#2fcf8a"),
    lambda: band(SILVER) + halo(100, 54, 42, 10) + j.oval_gem(100, 54, 38, "#a461ff"),
    lambda: band("#ff8fc7") + j.bow(100, 56, 40, "#ff5d8f"),
    lambda: band(GOLD) + side_stones("#fff6f0", GOLD) + j.heart_gem(100, 54, 36, "#ff3b5c"),
    lambda: band(SILVER, y=64, thick=14) + band(GOLD, y=84, thick=14) + j.drop_gem(100, 56, 30, "#3fc1ff"),
    lambda: band("#7ee0b5") + j.flower(100, 54, 38, "#ffffff", "#ffc83d"),
    lambda: band(GOLD) + j.crown(100, 48, 40, GOLD),
    lambda: band(GOLD, stripes=["#ff6b8b", "#ffa25c", "#ffe066", "#7ee0b5", "#6fb6ff", "#b48cff"])
    + j.star_gem(100, 52, 34, "#ffffff"),
]


def main(out):
    for i, draw in enumerate(RINGS, 1):
        style.write(out, f"Rings/Ring{i}", style.svg(W, H, draw()))


if __name__ == "__main__":
    main(sys.argv[1])
