#!/usr/bin/env python3
"""Full-screen backgrounds behind the hand, 1920 x 1080: pastel, calm in the middle where the hand is."""
import math
import sys

import jewels as j
import style
from style import f

W, H = 1920, 1080


def tile(dx, dy, stagger=True):
    for row in range(-1, int(H / dy) + 2):
        for col in range(-1, int(W / dx) + 2):
            yield row, col, col * dx + (dx / 2 if stagger and row % 2 else 0), row * dy


def vgrad(gid, top, bottom):
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient>')


def fill(c):
    return f'<rect width="{W}" height="{H}" fill="{c}"/>'


def cloud(x, y, s, c="#ffffff"):
    d = style.smooth_closed([(x - s * 1.6, y + s * 0.5), (x - s * 1.3, y - s * 0.2), (x - s * 0.7, y - s * 0.45),
                             (x - s * 0.2, y - s * 0.95), (x + s * 0.5, y - s * 0.7), (x + s * 0.95, y - s * 0.3),
                             (x + s * 1.6, y - s * 0.05), (x + s * 1.7, y + s * 0.5), (x, y + s * 0.62)], alpha=0.5)
    return f'<path d="{d}" fill="{c}" stroke="{style.darker(c, 0.1)}" stroke-width="5"/>'


def plain():
    return (f'<radialGradient id="g" cx="0.5" cy="0.45" r="0.75"><stop offset="0" stop-color="#fff4f8"/>'
            f'<stop offset="1" stop-color="#f6dcef"/></radialGradient><rect width="{W}" height="{H}" fill="url(#g)"/>')


def wallpaper():
    out = [fill("#ebe0ff")]
    for x in range(0, W, 240):
        out.append(f'<rect x="{x + 100}" y="0" width="40" height="{H}" fill="#f3ecff"/>')
    for r, c, x, y in tile(240, 180):
        if (r + c) % 2:
            out.append(f'<path d="{style.heart_path(x, y, 16)}" fill="#d9c6fb"/>')
        else:
            out.append(j.flower(x, y, 30, "#f9f5ff", "#ffc2d9").replace(j._stroke("#f9f5ff", 30), 'stroke="#cdb6f5" stroke-width="4"'))
    return "".join(out)


def bottle(x, y, c, s=1.0):
    w, h = 70 * s, 90 * s
    return (f'<rect x="{f(x - w * 0.22)}" y="{f(y - h - 60 * s)}" width="{f(w * 0.44)}" height="{f(62 * s)}" rx="{f(8 * s)}" '
            f'fill="#5b3a78"/>'
            f'<rect x="{f(x - w / 2)}" y="{f(y - h)}" width="{f(w)}" height="{f(h)}" rx="{f(18 * s)}" fill="{c}" '
            f'stroke="{style.darker(c, 0.35)}" stroke-width="5"/>'
            f'<rect x="{f(x - w / 2 + 10 * s)}" y="{f(y - h + 12 * s)}" width="{f(12 * s)}" height="{f(h * 0.6)}" rx="{f(6 * s)}" '
            f'fill="#ffffff" fill-opacity="0.6"/>')


def salon():
    out = [fill("#ffe3ee"),
           # wainscot and a soft stripe wallpaper
           "".join(f'<rect x="{x}" y="0" width="60" height="{H}" fill="#ffd3e4"/>' for x in range(0, W, 120)),
           f'<rect x="0" y="760" width="{W}" height="{H - 760}" fill="#f4b8d0"/>',
           f'<rect x="0" y="748" width="{W}" height="24" fill="#ffffff" stroke="#e49ab9" stroke-width="4"/>']
    # the mirror with its ring of bulbs behind the hand
    out.append(f'<ellipse cx="960" cy="430" rx="330" ry="380" fill="#ffffff" stroke="#e49ab9" stroke-width="8"/>'
               f'<ellipse cx="960" cy="430" rx="290" ry="340" fill="#dff3ff"/>'
               f'<path d="M780,300 C800,220 860,160 920,140" fill="none" stroke="#ffffff" stroke-width="26" stroke-linecap="round"/>')
    for i in range(16):
        a = 2 * math.pi * i / 16
        x, y = 960 + 312 * math.cos(a), 430 + 362 * math.sin(a)
        out.append(f'<circle cx="{f(x)}" cy="{f(y)}" r="16" fill="#fff6c2" stroke="#f2c94c" stroke-width="4"/>')
    # shelves of polish on both sides
    cols = ["#ff5d8f", "#9b6bff", "#ffb38a", "#6fd6ea", "#ffe066", "#7ee0b5", "#ff8fc7", "#ff7b6b"]
    for sx, x0 in ((-1, 120), (1, 1380)):
        for k, y in enumerate((300, 560)):
            out.append(f'<rect x="{x0}" y="{y}" width="420" height="26" rx="10" fill="#ffffff" stroke="#e49ab9" stroke-width="5"/>')
            for b in range(4):
                out.append(bottle(x0 + 60 + b * 100, y, cols[(b + k * 4 + (sx > 0) * 2) % 8], 0.9 + 0.1 * (b % 2)))
    # a potted plant and a towel stack on the table edge
    out.append(f'<rect x="120" y="640" width="120" height="110" rx="18" fill="#ff8fc7" stroke="#c9578d" stroke-width="5"/>'
               + "".join(f'<ellipse cx="{180 + dx}" cy="{600 + dy}" rx="26" ry="58" transform="rotate({rot} {180 + dx} {600 + dy})" '
                         f'fill="#7ed99a" stroke="#3f9a5d" stroke-width="5"/>' for dx, dy, rot in ((-40, 0, -30), (0, -30, 0), (40, 0, 30))))
    for i, c in enumerate(("#c6a4ff", "#ffffff", "#8cc8ff")):
        out.append(f'<rect x="{1600 - i * 6}" y="{700 - i * 40}" width="{200 + i * 12}" height="44" rx="20" fill="{c}" '
                   f'stroke="{style.darker(c, 0.2)}" stroke-width="5"/>')
    return "".join(out)


def sky():
    out = [vgrad("g", "#8fd0ff", "#e4f5ff"), f'<rect width="{W}" height="{H}" fill="url(#g)"/>',
           f'<circle cx="1650" cy="200" r="110" fill="#fff2a6" stroke="#ffd84a" stroke-width="8"/>']
    for i in range(12):
        a = 2 * math.pi * i / 12
        out.append(f'<path d="M{f(1650 + 140 * math.cos(a))},{f(200 + 140 * math.sin(a))} L{f(1650 + 185 * math.cos(a))},{f(200 + 185 * math.sin(a))}" '
                   f'stroke="#ffd84a" stroke-width="14" stroke-linecap="round"/>')
    for x, y, s in ((250, 200, 70), (620, 120, 50), (1200, 260, 60), (300, 700, 90), (1550, 620, 80), (950, 900, 70)):
        out.append(cloud(x, y, s))
    return "".join(out)


def hearts():
    rnd = style.rng(3)
    out = [fill("#ffe0ec")]
    cols = ["#ffb3cf", "#ff8fb8", "#ffc7dc", "#ffd1e3"]
    for r, c, x, y in tile(190, 170):
        s = 24 + rnd() * 30
        out.append(f'<path d="{style.heart_path(x + (rnd() - 0.5) * 50, y + (rnd() - 0.5) * 40, s)}" '
                   f'fill="{cols[int(rnd() * 4)]}" transform="rotate({f((rnd() - 0.5) * 40)} {x} {y})"/>')
    return "".join(out)


def stars():
    rnd = style.rng(4)
    out = [vgrad("g", "#b9a8f2", "#f0d8ff"), f'<rect width="{W}" height="{H}" fill="url(#g)"/>']
    for r, c, x, y in tile(170, 150):
        s = 14 + rnd() * 26
        out.append(f'<path d="{style.star_path(x + (rnd() - 0.5) * 60, y + (rnd() - 0.5) * 50, s, s * 0.5, 5, -90 + rnd() * 30, 0.5)}" '
                   f'fill="#fff3b0" stroke="#f2c94c" stroke-width="4"/>')
        out.append(f'<circle cx="{f(x + 70)}" cy="{f(y + 60)}" r="5" fill="#ffffff"/>')
    return "".join(out)


def polka():
    out = [fill("#c9f2e0")]
    for r, c, x, y in tile(120, 104):
        out.append(f'<circle cx="{x}" cy="{y}" r="26" fill="#ffffff" fill-opacity="0.85"/>')
    return "".join(out)


def meadow():
    out = [vgrad("g", "#bfe6ff", "#f2fbff"), f'<rect width="{W}" height="{H}" fill="url(#g)"/>',
           cloud(300, 180, 60), cloud(1580, 150, 70),
           f'<path d="M0,720 C400,600 800,640 1100,720 C1400,800 1700,660 1920,680 L1920,1080 L0,1080 Z" fill="#a8e6a0"/>',
           f'<path d="M0,860 C500,760 1000,820 1400,860 C1650,885 1800,840 1920,830 L1920,1080 L0,1080 Z" fill="#8ed98a"/>']
    rnd = style.rng(8)
    cols = ["#ff8fc7", "#ffffff", "#ffe066", "#c6a4ff", "#ff7b6b"]
    for i in range(46):
        x = rnd() * W
        y = 760 + rnd() * 300
        s = 14 + (y - 760) / 300 * 20
        out.append(f'<path d="M{f(x)},{f(y)} L{f(x)},{f(y + s * 2)}" stroke="#4fae5a" stroke-width="5"/>')
        out.append(j.flower(x, y, s, cols[i % 5]))
    return "".join(out)


def candy():
    out = [fill("#ffffff")]
    for i, x in enumerate(range(-60, W + 120, 120)):
        out.append(f'<rect x="{x}" y="0" width="60" height="{H}" fill="#ffc2d9"/>')
    out.append(f'<path d="M0,0 H{W} V70 ' + " ".join(f"A60,60 0 0 1 {W - 120 * (k + 1)},70" for k in range(16)) +
               ' Z" fill="#ff8fb8" stroke="#e0609a" stroke-width="6"/>')
    return "".join(out)


def bubbles():
    rnd = style.rng(12)
    out = [vgrad("g", "#c9f4ff", "#e9fbff"), f'<rect width="{W}" height="{H}" fill="url(#g)"/>']
    for i in range(60):
        x, y, r = rnd() * W, rnd() * H, 18 + rnd() * 60
        out.append(f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(r)}" fill="#ffffff" fill-opacity="0.45" stroke="#9fdcf2" stroke-width="5"/>'
                   f'<path d="M{f(x - r * 0.6)},{f(y - r * 0.15)} A{f(r * 0.62)},{f(r * 0.62)} 0 0 1 {f(x - r * 0.1)},{f(y - r * 0.62)}" '
                   f'fill="none" stroke="#ffffff" stroke-width="{f(max(4, r * 0.14))}" stroke-linecap="round"/>')
    return "".join(out)


def rainbow():
    out = [vgrad("g", "#cde9ff", "#fff2f7"), f'<rect width="{W}" height="{H}" fill="url(#g)"/>']
    cols = ["#ffadb8", "#ffcf9e", "#fff0a3", "#b8ecb8", "#b3dcff", "#d6c2ff"]
    for i, c in enumerate(cols):
        r = 900 - i * 60
        out.append(f'<path d="M{960 - r},1080 A{r},{r} 0 0 1 {960 + r},1080" fill="none" stroke="{c}" stroke-width="62"/>')
    out += [cloud(200, 960, 110), cloud(1720, 960, 110), cloud(500, 200, 50), cloud(1450, 240, 60)]
    return "".join(out)


def party():
    rnd = style.rng(21)
    out = [fill("#fff0e0")]
    cols = ["#ff8fc7", "#7ee0b5", "#ffe066", "#8cc8ff", "#c6a4ff", "#ffb38a"]
    for i in range(140):
        x, y = rnd() * W, 160 + rnd() * (H - 160)
        c = cols[int(rnd() * 6)]
        out.append(f'<rect x="{f(x)}" y="{f(y)}" width="22" height="10" rx="4" fill="{c}" '
                   f'transform="rotate({f(rnd() * 180)} {f(x)} {f(y)})"/>' if i % 2 else
                   f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(6 + rnd() * 6)}" fill="{c}"/>')
    for row, (y0, sag) in enumerate(((30, 90), (0, 150))):
        pts = [(x, y0 + sag * math.sin(math.pi * ((x % 960) / 960))) for x in range(0, W + 1, 96)]
        out.append(f'<path d="{style.smooth_open(pts)}" fill="none" stroke="#b48cff" stroke-width="5"/>')
        for i in range(len(pts) - 1):
            (x1, y1), (x2, y2) = pts[i], pts[i + 1]
            c = cols[(i + row) % 6]
            out.append(f'<path d="M{f(x1 + 8)},{f(y1)} L{f(x2 - 8)},{f(y2)} L{f((x1 + x2) / 2)},{f((y1 + y2) / 2 + 80)} Z" '
                       f'fill="{c}" stroke="{style.darker(c, 0.25)}" stroke-width="4" stroke-linejoin="round"/>')
    return "".join(out)


def butterflies():
    rnd = style.rng(31)
    out = [fill("#fff6cf")]
    for r, c, x, y in tile(260, 210):
        x += (rnd() - 0.5) * 60
        y += (rnd() - 0.5) * 50
        if (r + c) % 2:
            out.append(f'<g transform="rotate({f((rnd() - 0.5) * 50)} {f(x)} {f(y)})">'
                       + j.butterfly(x, y, 52, ["#ffc2d9", "#bfe0ff", "#d8c8fb", "#c9f2e0"][int(rnd() * 4)]) + "</g>")
        else:
            out.append(f'<ellipse cx="{f(x)}" cy="{f(y)}" rx="20" ry="42" transform="rotate({f(rnd() * 180)} {f(x)} {f(y)})" '
                       f'fill="#c9eeb8"/>')
    return "".join(out)


def nail_bar():
    """A second salon: a window with curtains over the nail bar, a lamp and a rack of polish."""
    out = [fill("#fff1e6"),
           "".join(f'<rect x="0" y="{y}" width="{W}" height="36" fill="#ffe6d6"/>' for y in range(0, 740, 72))]
    # window with a sky, in the middle behind the hand
    out.append(f'<rect x="560" y="90" width="800" height="560" rx="40" fill="#ffffff" stroke="#e8a98f" stroke-width="8"/>'
               f'<rect x="596" y="126" width="728" height="488" rx="24" fill="#bfe6ff"/>'
               + cloud(760, 300, 46) + cloud(1120, 220, 36) +
               f'<path d="M960,126 V614 M596,370 H1324" stroke="#ffffff" stroke-width="18"/>')
    for sx in (-1, 1):
        def m(x):
            return W - x if sx > 0 else x
        out.append(f'<path d="M{m(520)},60 L{m(790)},60 C{m(740)},220 {m(660)},360 {m(650)},430 '
                   f'C{m(660)},520 {m(640)},620 {m(630)},690 L{m(520)},690 Z" fill="#ffb3cf" '
                   f'stroke="#e0709f" stroke-width="6" stroke-linejoin="round"/>'
                   f'<path d="M{m(560)},120 C{m(580)},260 {m(600)},360 {m(600)},430" fill="none" stroke="#ff9cc2" '
                   f'stroke-width="10" stroke-linecap="round"/>'
                   f'<rect x="{min(m(520), m(668))}" y="414" width="148" height="30" rx="15" fill="#ffe066" '
                   f'stroke="#d9a520" stroke-width="5"/>')
    out.append(f'<rect x="480" y="44" width="960" height="30" rx="15" fill="#c6a4ff" stroke="#9b6bff" stroke-width="5"/>')
    # the counter
    out.append(f'<rect x="0" y="760" width="{W}" height="{H - 760}" fill="#c6a4ff"/>'
               f'<rect x="0" y="740" width="{W}" height="40" rx="12" fill="#e9dcff" stroke="#9b6bff" stroke-width="5"/>')
    for x in range(60, W, 240):
        out.append(f'<rect x="{x}" y="820" width="180" height="200" rx="24" fill="#d6c2ff" stroke="#9b6bff" stroke-width="5"/>'
                   f'<circle cx="{x + 90}" cy="920" r="12" fill="#ffe066" stroke="#d9a520" stroke-width="4"/>')
    # a lamp on the left, a rack of polish on the right
    out.append('<path d="M240,740 L240,520 C240,470 300,440 340,430" fill="none" stroke="#7a5a9a" stroke-width="14" stroke-linecap="round"/>'
               '<path d="M300,440 L420,380 L460,470 Z" fill="#ffe066" stroke="#d9a520" stroke-width="6" stroke-linejoin="round"/>'
               '<ellipse cx="240" cy="740" rx="70" ry="16" fill="#7a5a9a"/>')
    cols = ["#ff5d8f", "#9b6bff", "#6fd6ea", "#ffe066", "#7ee0b5", "#ff7b6b", "#ff8fc7", "#ffb38a", "#8cc8ff"]
    for r in range(3):
        y = 300 + r * 150
        out.append(f'<rect x="1480" y="{y}" width="360" height="20" rx="8" fill="#ffffff" stroke="#e8a98f" stroke-width="5"/>')
        for b in range(3):
            out.append(bottle(1540 + b * 120, y, cols[r * 3 + b], 0.8))
    return "".join(out)


BACKGROUNDS = [plain, wallpaper, salon, sky, hearts, stars, polka, meadow, candy, bubbles, rainbow, party,
               nail_bar, butterflies]


def main(out):
    for i, draw in enumerate(BACKGROUNDS):
        style.write(out, f"Backgrounds/Background{i}", style.svg(W, H, draw()))


if __name__ == "__main__":
    main(sys.argv[1])
