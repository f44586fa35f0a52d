#!/usr/bin/env python3
"""Twenty-four prints laid over a whole nail, 222 x 436, transparent between the motifs.

Motifs are white, gold or dark with an outline, so they read over any polish; the nail shape
cuts them later, so they cover the whole picture."""
import math
import sys

import jewels as j
import style
from style import f

W, H = 222, 436
INK = "#5b3a78"  # outline of light motifs
GOLD = "#ffc83d"
WHITE = "#ffffff"


def ol(c=INK, w=3.5):
    return f'stroke="{c}" stroke-width="{w}" stroke-linejoin="round" stroke-linecap="round"'


def grid(dx, dy, stagger=True, pad=1):
    for row in range(-pad, int(H / dy) + pad + 1):
        for col in range(-pad, int(W / dx) + pad + 1):
            x = col * dx + (dx / 2 if stagger and row % 2 else 0)
            yield row, col, x, row * dy


def stripes_diag():
    out = []
    for i in range(-8, 14):
        x = i * 64
        c = WHITE if i % 2 == 0 else "#ff9cc8"
        out.append(f'<path d="M{x},{H + 20} L{x + 260},-20 L{x + 292},-20 L{x + 32},{H + 20} Z" fill="{c}" {ol(INK, 5)}/>')
    return "".join(out)


def dots():
    return "".join(f'<circle cx="{f(x)}" cy="{f(y)}" r="15" fill="{WHITE}" {ol()}/>'
                   f'<circle cx="{f(x - 5)}" cy="{f(y - 5)}" r="4" fill="#ffeef7"/>' for _, _, x, y in grid(60, 56))


def hearts():
    return "".join(f'<path d="{style.heart_path(x, y, 22)}" fill="{"#ff5d8f" if (r + c) % 2 else WHITE}" {ol()}/>'
                   for r, c, x, y in grid(74, 70))


def stars():
    return "".join(f'<path d="{style.star_path(x, y, 24 if (r + c) % 2 else 15, None, 5, -90, 0.55)}" '
                   f'fill="{GOLD}" {ol("#a8690c")}/>' for r, c, x, y in grid(64, 58))


def daisies():
    out = []
    for r, c, x, y in grid(84, 80):
        out.append(j.flower(x, y, 30, WHITE, GOLD))
    return "".join(out)


def leopard():
    rnd = style.rng(11)
    out = []
    for r, c, x, y in grid(64, 60):
        x += (rnd() - 0.5) * 20
        y += (rnd() - 0.5) * 20
        out.append(f'<path d="{style.blob_path(x, y, 15, rnd, 7, 0.3)}" fill="#e0a35c"/>')
        for k in range(4):
            a = k * math.pi / 2 + rnd() * 0.8
            px, py = x + math.cos(a) * 17, y + math.sin(a) * 17
            out.append(f'<path d="{style.blob_path(px, py, 7, rnd, 6, 0.35)}" fill="#2e1b12"/>')
    return "".join(out)


def waves():
    out = []
    for i, y in enumerate(range(-20, H + 40, 44)):
        d = f"M-20,{y} " + " ".join(f"q27,{-22 if k % 2 == 0 else 22} 54,0" for k in range(6))
        c = WHITE if i % 2 == 0 else "#8fe3ff"
        out.append(f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="16" stroke-linecap="round"/>')
        out.append(f'<path d="{d}" fill="none" stroke="{c}" stroke-width="9" stroke-linecap="round"/>')
    return "".join(out)


def checks():
    s = 37
    out = []
    for r in range(int(H / s) + 1):
        for c in range(int(W / s) + 1):
            if (r + c) % 2 == 0:
                out.append(f'<rect x="{c * s}" y="{r * s}" width="{s}" height="{s}" fill="{WHITE}"/>')
    out.append("".join(f'<path d="M{c * s},0 V{H}" {ol(INK, 2.5)}/>' for c in range(1, int(W / s) + 1)))
    out.append("".join(f'<path d="M0,{r * s} H{W}" {ol(INK, 2.5)}/>' for r in range(1, int(H / s) + 1)))
    return "".join(out)


def rainbow():
    cols = ["#ff5d6c", "#ffa048", "#ffe14d", "#63d98d", "#5fb3ff", "#a77bff"]
    out = []
    for k, (cx, cy) in enumerate(((111, 150), (111, 360))):
        for i, c in enumerate(cols):
            r = 96 - i * 14
            out.append(f'<path d="M{cx - r},{cy} A{r},{r} 0 0 1 {cx + r},{cy}" fill="none" stroke="{c}" stroke-width="14"/>')
        out.append(f'<path d="M{cx - 96 - 7},{cy} A{96 + 7},{96 + 7} 0 0 1 {cx + 96 + 7},{cy} M{cx - 33},{cy} '
                   f'A33,33 0 0 1 {cx + 33},{cy}" fill="none" {ol()}/>')
        for sx in (-1, 1):
            x = cx + sx * 62
            out.append(f'<path d="{style.smooth_closed([(x - 34, cy + 8), (x - 20, cy - 12), (x, cy - 16), (x + 22, cy - 10), (x + 34, cy + 8), (x, cy + 18)], alpha=0.5)}" '
                       f'fill="{WHITE}" {ol()}/>')
    return "".join(out)


def zigzag():
    out = []
    for i, y in enumerate(range(0, H + 60, 58)):
        d = f"M-20,{y} " + " ".join(f"l26,{-26 if k % 2 == 0 else 26}" for k in range(11))
        c = [WHITE, GOLD, "#2e2446"][i % 3]
        out.append(f'<path d="{d}" fill="none" stroke="{INK if c != "#2e2446" else WHITE}" stroke-width="17" stroke-linejoin="round"/>')
        out.append(f'<path d="{d}" fill="none" stroke="{c}" stroke-width="10" stroke-linejoin="round"/>')
    return "".join(out)


def bows():
    return "".join(j.bow(x, y, 22, "#ff6fae" if (r + c) % 2 else WHITE) for r, c, x, y in grid(70, 66))


def french():
    # A bold white tip with a gold band and gold hearts under it, and a small white moon at the base.
    tip = f"M-10,-10 H{W + 10} V176 C{W},132 156,112 111,112 C66,112 22,132 -10,176 Z"
    band = f"M-10,196 C22,152 66,134 111,134 C156,134 {W},152 {W + 10},196"
    return (f'<path d="{tip}" fill="{WHITE}" {ol(INK, 7)}/>'
            f'<path d="{band}" fill="none" stroke="#a8690c" stroke-width="22" stroke-linecap="round"/>'
            f'<path d="{band}" fill="none" stroke="{GOLD}" stroke-width="13" stroke-linecap="round"/>'
            + "".join(f'<path d="{style.heart_path(x, y, 15)}" fill="{GOLD}" {ol("#a8690c", 4)}/>'
                      for x, y in ((50, 186), (111, 170), (172, 186)))
            + f'<path d="M40,{H + 10} C40,{H - 70} 182,{H - 70} 182,{H + 10} Z" fill="{WHITE}" {ol(INK, 6)}/>')


def confetti():
    rnd = style.rng(5)
    out = []
    cols = [GOLD, WHITE, "#7fd6ff", "#ff8fc7"]
    for _, _, x, y in grid(62, 56):
        x += (rnd() - 0.5) * 22
        y += (rnd() - 0.5) * 20
        c = cols[int(rnd() * 4)]
        kind = rnd()
        if kind < 0.4:
            out.append(f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(11 + rnd() * 5)}" fill="{c}" {ol(INK, 4)}/>')
        elif kind < 0.75:
            out.append(f'<rect x="{f(x - 15)}" y="{f(y - 7)}" width="30" height="14" rx="5" fill="{c}" '
                       f'transform="rotate({f(rnd() * 180)} {f(x)} {f(y)})" {ol(INK, 4)}/>')
        else:
            out.append(f'<path d="{style.star_path(x, y, 19, 8, 4)}" fill="{c}" {ol(INK, 3.5)}/>')
    return "".join(out)


def gold_lines():
    out = []
    for i, y in enumerate(range(14, H, 56)):
        out.append(f'<rect x="-5" y="{y}" width="{W + 10}" height="24" fill="{GOLD}" {ol("#a8690c", 4)}/>')
        out.append(f'<rect x="-5" y="{y + 36}" width="{W + 10}" height="9" fill="{WHITE}" {ol(INK, 3)}/>')
    return "".join(out)


def moon_stars():
    out = []
    for r, c, x, y in grid(104, 100):
        if (r + c) % 2 == 0:
            out.append(j.moon(x, y, 34, "#fff3b0"))
        else:
            out.append(f'<path d="{style.star_path(x, y, 26, 12, 5, -90, 0.5)}" fill="{WHITE}" {ol(INK, 5)}/>')
        out.append(f'<circle cx="{f(x + 46)}" cy="{f(y + 42)}" r="8" fill="{GOLD}" {ol("#a8690c", 3)}/>')
    return "".join(out)


def zebra():
    out = []
    for i, y in enumerate(range(-10, H + 30, 46)):
        w = 14 + (i % 3) * 5
        out.append(f'<path d="M-10,{y} C40,{y - 20} 80,{y + 22} 120,{y + 2} C150,{y - 12} 190,{y + 14} 240,{y - 6} '
                   f'L240,{y - 6 + w} C190,{y + 14 + w * 0.5} 150,{y - 12 + w} 120,{y + 2 + w} C80,{y + 22 + w * 0.6} '
                   f'40,{y - 20 + w} -10,{y + w} Z" fill="#241a2e"/>')
    return "".join(out)


def gold_hearts():
    out = []
    for r, c, x, y in grid(92, 86):
        if (r + c) % 2 == 0:
            out.append(f'<path d="{style.heart_path(x, y, 30)}" fill="{GOLD}" {ol("#a8690c", 5)}/>'
                       f'<circle cx="{f(x - 12)}" cy="{f(y - 9)}" r="6" fill="{WHITE}"/>')
        else:
            out.append(f'<circle cx="{f(x)}" cy="{f(y)}" r="11" fill="{WHITE}" {ol(INK, 4)}/>')
    return "".join(out)


def plaid():
    out = []
    for x in range(10, W, 96):
        out.append(f'<rect x="{x}" y="0" width="42" height="{H}" fill="{WHITE}" fill-opacity="0.85"/>')
    for y in range(10, H, 96):
        out.append(f'<rect x="0" y="{y}" width="{W}" height="42" fill="{WHITE}" fill-opacity="0.85"/>')
    for x in range(10, W, 96):
        out.append(f'<rect x="{x + 17}" y="0" width="9" height="{H}" fill="#2e2446"/>'
                   f'<rect x="{x + 62}" y="0" width="6" height="{H}" fill="#ff5d8f"/>')
    for y in range(10, H, 96):
        out.append(f'<rect x="0" y="{y + 17}" width="{W}" height="9" fill="#2e2446"/>'
                   f'<rect x="0" y="{y + 62}" width="{W}" height="6" fill="#ff5d8f"/>')
    return "".join(out)


def bubbles():
    rnd = style.rng(9)
    out = []
    for _, _, x, y in grid(58, 52):
        r = 9 + rnd() * 16
        x += (rnd() - 0.5) * 20
        out.append(f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(r)}" fill="{WHITE}" fill-opacity="0.35" stroke="{WHITE}" stroke-width="5"/>'
                   f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(r + 3)}" fill="none" {ol(INK, 2)}/>'
                   f'<path d="M{f(x - r * 0.6)},{f(y - r * 0.1)} A{f(r * 0.6)},{f(r * 0.6)} 0 0 1 {f(x - r * 0.1)},{f(y - r * 0.6)}" '
                   f'fill="none" stroke="{WHITE}" stroke-width="4" stroke-linecap="round"/>')
    return "".join(out)


def cherries():
    out = []
    for r, c, x, y in grid(84, 84):
        out.append(f'<path d="M{f(x - 14)},{f(y + 8)} Q{f(x - 8)},{f(y - 22)} {f(x + 4)},{f(y - 30)} Q{f(x + 8)},{f(y - 10)} {f(x + 16)},{f(y + 6)}" '
                   f'fill="none" stroke="#2f7a3a" stroke-width="5" stroke-linecap="round"/>'
                   f'<path d="M{f(x + 4)},{f(y - 30)} q14,-10 24,-2 q-12,10 -24,2 Z" fill="#58c46a" {ol("#2f7a3a", 2.5)}/>')
        for dx in (-14, 16):
            out.append(f'<circle cx="{f(x + dx)}" cy="{f(y + 16)}" r="14" fill="#ff3b5c" {ol("#8a1030", 3)}/>'
                       f'<circle cx="{f(x + dx - 5)}" cy="{f(y + 11)}" r="4" fill="{WHITE}"/>')
    return "".join(out)


def butterflies():
    cols = ["#ffffff", "#8fd3ff", "#ffe066"]
    return "".join(j.butterfly(x, y, 36, cols[(r + c) % 3]) for r, c, x, y in grid(104, 96))


def snowflakes():
    out = []
    for r, c, x, y in grid(96, 92):
        s = 32 if (r + c) % 2 else 22
        arms = []
        for k in range(6):
            a = math.radians(k * 60 + 90)
            ex, ey = x + math.cos(a) * s, y + math.sin(a) * s
            mx, my = x + math.cos(a) * s * 0.55, y + math.sin(a) * s * 0.55
            arms.append(f"M{f(x)},{f(y)} L{f(ex)},{f(ey)} M{f(mx)},{f(my)} L{f(mx + math.cos(a + 0.9) * s * 0.38)},{f(my + math.sin(a + 0.9) * s * 0.38)} "
                        f"M{f(mx)},{f(my)} L{f(mx + math.cos(a - 0.9) * s * 0.38)},{f(my + math.sin(a - 0.9) * s * 0.38)}")
        d = " ".join(arms)
        out.append(f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="13" stroke-linecap="round"/>'
                   f'<path d="{d}" fill="none" stroke="{WHITE}" stroke-width="7" stroke-linecap="round"/>'
                   f'<circle cx="{f(x)}" cy="{f(y)}" r="7" fill="#bfe6ff" {ol(INK, 3)}/>')
    return "".join(out)


def sparkles():
    out = []
    for r, c, x, y in grid(92, 88):
        if (r + c) % 3 == 0:
            out.append(f'<path d="M{f(x)},{f(y - 25)} L{f(x + 18)},{f(y)} L{f(x)},{f(y + 25)} L{f(x - 18)},{f(y)} Z" fill="#8fd3ff" {ol(INK, 5)}/>')
        else:
            s = 38 if (r + c) % 3 == 1 else 24
            out.append(f'<path d="{style.star_path(x, y, s, s * 0.3, 4)}" fill="{WHITE if (r + c) % 3 == 1 else GOLD}" {ol(INK, 4.5)}/>')
    return "".join(out)


def swirls():
    out = []
    for r, c, x, y in grid(74, 74):
        pts = [(x + math.cos(t * 0.5) * t * 1.55, y + math.sin(t * 0.5) * t * 1.55) for t in range(1, 24)]
        d = style.smooth_open(pts)
        col = "#ff5d8f" if (r + c) % 2 else "#7ee0b5"
        out.append(f'<circle cx="{f(x)}" cy="{f(y)}" r="29" fill="{WHITE}" {ol()}/>'
                   f'<path d="{d}" fill="none" stroke="{col}" stroke-width="7" stroke-linecap="round"/>')
    return "".join(out)


PATTERNS = [stripes_diag, dots, hearts, stars, daisies, leopard, waves, checks, rainbow, zigzag, bows,
            french, confetti, gold_lines, moon_stars, zebra, gold_hearts, plaid, bubbles, cherries,
            butterflies, snowflakes, sparkles, swirls]


def main(out):
    assert len(PATTERNS) == 24
    for i, draw in enumerate(PATTERNS, 1):
        style.write(out, f"Pattrens/Pattren{i}", style.svg(W, H, draw()))


if __name__ == "__main__":
    main(sys.argv[1])
