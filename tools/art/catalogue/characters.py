#!/usr/bin/env python3
"""The four girls: a standing figure (700 x 1000), a round portrait (400 x 400) and the same
portrait cheering (400 x 400, eyes smiling, mouth wide, both hands up) each.

Skin tones and outfit colours match their hands (the sleeve of SkinShades/N is the outfit's top)."""
import math
import sys

import hands
import jewels
import style

FIG_W, FIG_H = 700, 1000
POR = 400

GIRLS = {
    1: {"emblem": "heart", "hair": "#f7c75a", "style": "pigtails", "top": "#ff8fc7", "skirt": "#ffffff", "shoe": "#ff5d8f",
        "tie": "#ff5d8f", "dots": "#ffffff", "eyes": "#3b7dd8", "ring": "#ffc2d9"},
    2: {"emblem": "star", "hair": "#4a2c27", "style": "bob", "top": "#9b6bff", "skirt": "#e4d6ff", "shoe": "#5b3a78",
        "tie": "#ffc83d", "dots": None, "eyes": "#5a3a2a", "ring": "#d8c8fb"},
    3: {"emblem": "flower", "hair": "#c2562e", "style": "long", "top": "#2bb5a8", "skirt": "#ffe066", "shoe": "#ff8a3d",
        "tie": "#ffe066", "dots": "#ffe066", "eyes": "#3d8a4a", "ring": "#bff0e6"},
    4: {"emblem": "bow", "hair": "#2b1d1a", "style": "puffs", "top": "#ffb38a", "skirt": "#fff3c4", "shoe": "#ff5d8f",
        "tie": "#ff5d8f", "dots": None, "eyes": "#3a2418", "ring": "#ffe0c7"},
}


def line(c, w=5, col=None):
    col = col or style.darker(c, 0.35)
    return f'stroke="{col}" stroke-width="{w}" stroke-linejoin="round" stroke-linecap="round"'


def bumpy_circle(cx, cy, r, bumps, depth=0.1):
    p = []
    for i in range(bumps * 2):
        a = 2 * math.pi * i / (bumps * 2)
        rr = r * (1 + depth if i % 2 == 0 else 1 - depth * 0.3)
        p.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return style.smooth_closed(p, alpha=0.5)


def hair_back(g):
    c, s = g["hair"], g["style"]
    if s == "pigtails":
        out = []
        for sx in (-1, 1):
            d = (f"M{sx * 110},-30 C{sx * 190},-40 {sx * 215},60 {sx * 200},160 C{sx * 192},230 {sx * 170},270 {sx * 150},300 "
                 f"C{sx * 150},240 {sx * 132},170 {sx * 120},120 C{sx * 110},80 {sx * 100},20 {sx * 110},-30 Z")
            out.append(f'<path d="{d}" fill="{c}" {line(c)}/>')
            out.append(f'<path d="M{sx * 175},40 C{sx * 190},110 {sx * 180},180 {sx * 160},240" fill="none" '
                       f'stroke="{style.darker(c, 0.18)}" stroke-width="5" stroke-linecap="round"/>')
        out.append(f'<path d="M-128,10 C-135,-110 -60,-150 0,-150 C60,-150 135,-110 128,10 C110,30 -110,30 -128,10 Z" '
                   f'fill="{c}" {line(c)}/>')
        return "".join(out)
    if s == "bob":
        return (f'<path d="M-142,-10 C-150,-120 -70,-160 0,-160 C70,-160 150,-120 142,-10 C142,60 148,110 128,132 '
                f'C90,142 -90,142 -128,132 C-148,110 -142,60 -142,-10 Z" fill="{c}" {line(c)}/>')
    if s == "long":
        d = ("M-136,-20 C-146,-130 -70,-160 0,-160 C70,-160 146,-130 136,-20 C150,60 170,150 160,240 "
             "C175,270 160,300 130,300 C120,320 90,320 76,300 L-76,300 C-90,320 -120,320 -130,300 "
             "C-160,300 -175,270 -160,240 C-170,150 -150,60 -136,-20 Z")
        return (f'<path d="{d}" fill="{c}" {line(c)}/>'
                f'<path d="M-150,120 C-140,180 -150,230 -140,270 M150,120 C140,180 150,230 140,270" fill="none" '
                f'stroke="{style.darker(c, 0.18)}" stroke-width="5" stroke-linecap="round"/>')
    if s == "puffs":
        out = []
        for sx in (-1, 1):
            out.append(f'<path d="{bumpy_circle(sx * 118, -112, 66, 9, 0.09)}" fill="{c}" {line(c)}/>')
            out.append(f'<path d="M{sx * 100},-150 C{sx * 120},-160 {sx * 140},-150 {sx * 150},-130" fill="none" '
                       f'stroke="{style.lighter(c, 0.2)}" stroke-width="6" stroke-linecap="round"/>')
        out.append(f'<path d="{bumpy_circle(0, -20, 134, 16, 0.05)}" fill="{c}" {line(c)}/>')
        return "".join(out)
    raise ValueError(s)


def hair_front(g):
    c, s = g["hair"], g["style"]
    if s == "puffs":
        hairline = ("M-126,10 C-134,-100 -70,-146 0,-146 C70,-146 134,-100 126,10 C118,-20 108,-40 94,-56 "
                    "Q84,-44 72,-62 Q58,-50 44,-70 Q28,-56 12,-74 Q-4,-58 -20,-72 Q-36,-56 -50,-70 Q-64,-50 -78,-62 "
                    "Q-90,-44 -100,-54 C-112,-36 -120,-16 -126,10 Z")
        out = f'<path d="{hairline}" fill="{c}" {line(c)}/>'
        for sx in (-1, 1):
            out += (f'<circle cx="{sx * 82}" cy="-136" r="13" fill="{g["tie"]}" {line(g["tie"], 4)}/>'
                    f'<circle cx="{sx * 82 - 4}" cy="-140" r="4" fill="#ffffff" fill-opacity="0.8"/>')
        return out
    if s == "bob":
        bangs = ("M-132,30 C-140,-100 -70,-150 0,-150 C70,-150 140,-100 132,30 C124,0 118,-30 110,-50 "
                 "C70,-56 20,-58 -10,-60 C-50,-58 -90,-54 -110,-50 C-118,-30 -124,0 -132,30 Z")
        band = (f'<path d="M-128,-52 C-110,-140 110,-140 128,-52" fill="none" stroke="{style.darker(g["tie"], 0.35)}" '
                f'stroke-width="24" stroke-linecap="round"/>'
                f'<path d="M-128,-52 C-110,-140 110,-140 128,-52" fill="none" stroke="{g["tie"]}" stroke-width="15" '
                f'stroke-linecap="round"/>'
                f'<path d="{style.heart_path(70, -118, 16)}" fill="#ff8fc7" {line("#ff8fc7", 4)}/>')
        return (f'<path d="{bangs}" fill="{c}" {line(c)}/>'
                f'<path d="M-60,-130 C-30,-142 20,-142 50,-134" fill="none" stroke="{style.lighter(c, 0.25)}" '
                f'stroke-width="8" stroke-linecap="round"/>' + band)
    # side-swept bangs for the long and pigtail styles
    bangs = ("M-128,20 C-136,-100 -70,-150 0,-150 C70,-150 136,-100 128,20 C122,-20 110,-50 92,-64 "
             "C60,-50 20,-40 -20,-44 C-50,-48 -70,-56 -84,-70 C-104,-50 -120,-20 -128,20 Z")
    out = (f'<path d="{bangs}" fill="{c}" {line(c)}/>'
           f'<path d="M-70,-128 C-40,-140 10,-142 40,-136" fill="none" stroke="{style.lighter(c, 0.35)}" '
           f'stroke-width="8" stroke-linecap="round"/>')
    if s == "pigtails":
        for sx in (-1, 1):
            out += (f'<circle cx="{sx * 126}" cy="-34" r="20" fill="{g["tie"]}" {line(g["tie"], 4)}/>'
                    f'<circle cx="{sx * 126 - 6}" cy="-40" r="6" fill="#ffffff" fill-opacity="0.8"/>')
    if s == "long":
        out += jewels.flower(-98, -84, 30, g["tie"], "#ff8fc7")
    return out


def face(g, skin):
    sk = skin["fill"]
    ln = skin["line"]
    out = [f'<ellipse cx="-116" cy="10" rx="20" ry="26" fill="{sk}" {line(sk, 5, ln)}/>',
           f'<ellipse cx="116" cy="10" rx="20" ry="26" fill="{sk}" {line(sk, 5, ln)}/>',
           f'<path d="M-118,-20 C-120,-110 -60,-136 0,-136 C60,-136 120,-110 118,-20 C118,70 70,122 0,122 '
           f'C-70,122 -118,70 -118,-20 Z" fill="{sk}" stroke="{ln}" stroke-width="5"/>']
    eye = g["eyes"]
    for sx in (-1, 1):
        x = sx * 48
        out.append(f'<ellipse cx="{x}" cy="14" rx="20" ry="26" fill="#2b1d33"/>'
                   f'<ellipse cx="{x}" cy="20" rx="14" ry="17" fill="{eye}"/>'
                   f'<circle cx="{x - 7}" cy="4" r="8" fill="#ffffff"/><circle cx="{x + 7}" cy="26" r="4" fill="#ffffff"/>'
                   f'<path d="M{x + sx * 18},-4 l{sx * 10},-8" stroke="#2b1d33" stroke-width="5" '
                   f'stroke-linecap="round"/>'
                   f'<path d="M{x - 20},-30 Q{x},-42 {x + 20},-30" fill="none" stroke="{style.darker(g["hair"], 0.2)}" '
                   f'stroke-width="6" stroke-linecap="round"/>'
                   f'<ellipse cx="{sx * 78}" cy="58" rx="20" ry="12" fill="#ff7fa8" fill-opacity="0.45"/>')
    out.append(f'<path d="M-6,44 Q0,50 6,44" fill="none" stroke="{ln}" stroke-width="4" stroke-linecap="round"/>')
    out.append('<path d="M-30,70 Q0,72 30,70 Q26,100 0,102 Q-26,100 -30,70 Z" fill="#b83a5e" stroke="#8a2244" stroke-width="4" '
               'stroke-linejoin="round"/>'
               '<path d="M-16,92 Q0,82 16,92 Q8,101 0,101 Q-8,101 -16,92 Z" fill="#ff8fa8"/>'
               '<path d="M-24,71 Q0,74 24,71 L22,78 Q0,81 -22,78 Z" fill="#ffffff"/>')
    return "".join(out)


def girl(g, skin, wave=True):
    return hair_back(g) + body(g, skin, wave) + face(g, skin) + hair_front(g)


def cheering_face(g, skin):
    """Her face laughing: eyes closed in happy arcs, a wide open smile, rosy cheeks."""
    sk, ln = skin["fill"], skin["line"]
    out = [f'<ellipse cx="-116" cy="10" rx="20" ry="26" fill="{sk}" {line(sk, 5, ln)}/>',
           f'<ellipse cx="116" cy="10" rx="20" ry="26" fill="{sk}" {line(sk, 5, ln)}/>',
           f'<path d="M-118,-20 C-120,-110 -60,-136 0,-136 C60,-136 120,-110 118,-20 C118,70 70,122 0,122 '
           f'C-70,122 -118,70 -118,-20 Z" fill="{sk}" stroke="{ln}" stroke-width="5"/>']
    for sx in (-1, 1):
        x = sx * 48
        out.append(f'<path d="M{x - 22},22 Q{x},-6 {x + 22},22" fill="none" stroke="#2b1d33" stroke-width="9" '
                   f'stroke-linecap="round"/>'
                   f'<path d="M{x - 20},-34 Q{x},-48 {x + 20},-34" fill="none" stroke="{style.darker(g["hair"], 0.2)}" '
                   f'stroke-width="6" stroke-linecap="round"/>'
                   f'<ellipse cx="{sx * 80}" cy="54" rx="22" ry="14" fill="#ff7fa8" fill-opacity="0.6"/>')
    out.append(f'<path d="M-6,40 Q0,46 6,40" fill="none" stroke="{ln}" stroke-width="4" stroke-linecap="round"/>')
    out.append('<path d="M-44,62 Q0,68 44,62 Q38,112 0,114 Q-38,112 -44,62 Z" fill="#b83a5e" stroke="#8a2244" '
               'stroke-width="4" stroke-linejoin="round"/>'
               '<path d="M-22,100 Q0,86 22,100 Q10,112 0,112 Q-10,112 -22,100 Z" fill="#ff8fa8"/>'
               '<path d="M-36,63 Q0,68 36,63 L33,73 Q0,77 -33,73 Z" fill="#ffffff"/>')
    return "".join(out)


def raised_arms(skin):
    """Both hands up in a cheer, drawn over the dress's shoulders."""
    sk, ln = skin["fill"], skin["line"]
    out = []
    for sx in (-1, 1):
        arm = f"M{sx * 104},190 C{sx * 150},170 {sx * 180},110 {sx * 186},40"
        out.append(f'<path d="{arm}" fill="none" stroke="{ln}" stroke-width="46" stroke-linecap="round"/>'
                   f'<path d="{arm}" fill="none" stroke="{sk}" stroke-width="36" stroke-linecap="round"/>'
                   f'<circle cx="{sx * 188}" cy="22" r="29" fill="{sk}" stroke="{ln}" stroke-width="5"/>'
                   f'<path d="M{sx * 176},4 L{sx * 170},-14 M{sx * 190},-2 L{sx * 190},-22 M{sx * 204},4 L{sx * 212},-12" '
                   f'stroke="{ln}" stroke-width="5" stroke-linecap="round"/>')
    return "".join(out)


def cheering_girl(g, skin):
    return hair_back(g) + body(g, skin, wave=False) + raised_arms(skin) + cheering_face(g, skin) + hair_front(g)


def emblem(kind, top):
    """Each girl's own sign on her dress."""
    edge = style.darker(top, 0.3)
    if kind == "heart":
        return f'<path d="{style.heart_path(0, 230, 24)}" fill="#ffffff" {line("#ffffff", 4, edge)}/>'
    if kind == "star":
        return f'<path d="{style.star_path(0, 232, 30, 14, 5, -90, 0.5)}" fill="#ffe066" {line("#ffe066", 4)}/>'
    if kind == "flower":
        return jewels.flower(0, 230, 28, "#ffffff", "#ff8fc7")
    if kind == "bow":
        return jewels.bow(0, 222, 30, "#ff5d8f")
    raise ValueError(kind)


def body(g, skin, wave=True):
    """Neck, dress, arms (the right one waving), legs and shoes; the head's centre is the origin."""
    sk, ln = skin["fill"], skin["line"]
    top, skirt = g["top"], g["skirt"]
    out = []
    # legs and shoes first, under the skirt
    for sx in (-1, 1):
        out.append(f'<rect x="{sx * 46 - 22}" y="440" width="44" height="230" rx="20" fill="{sk}" stroke="{ln}" stroke-width="5"/>')
        out.append(f'<rect x="{sx * 46 - 23}" y="600" width="46" height="60" rx="14" fill="#ffffff" {line("#ffffff", 5, "#cfc6e0")}/>')
        x = sx * 50
        out.append(f'<path d="M{x - 30},698 C{x - 32},664 {x - 14},654 {x},654 C{x + 14},654 {x + 32},664 {x + 30},698 '
                   f'C{x + 28},714 {x - 28},714 {x - 30},698 Z" fill="{g["shoe"]}" {line(g["shoe"])}/>'
                   f'<path d="M{x - 22},664 L{x + 22},664" stroke="{style.darker(g["shoe"], 0.3)}" stroke-width="6" '
                   f'stroke-linecap="round"/>')
        out.append(f'<ellipse cx="{x - 12}" cy="682" rx="8" ry="5" fill="#ffffff" fill-opacity="0.7"/>')
    out.append(f'<rect x="-24" y="100" width="48" height="60" rx="14" fill="{sk}" stroke="{ln}" stroke-width="5"/>'
               f'<path d="M-22,122 Q0,140 22,122" fill="none" stroke="{skin["shade"]}" stroke-width="8" stroke-linecap="round"/>')
    dress = ("M-70,146 C-100,150 -114,168 -116,200 L-120,300 C-170,380 -190,440 -186,480 C-110,500 110,500 186,480 "
             "C190,440 170,380 120,300 L116,200 C114,168 100,150 70,146 C40,166 -40,166 -70,146 Z")
    out.append(f'<clipPath id="dress"><path d="{dress}"/></clipPath>')
    out.append(f'<path d="{dress}" fill="{top}"/>')
    out.append(f'<g clip-path="url(#dress)"><path d="M-200,300 L200,300 L200,520 L-200,520 Z" fill="{skirt}"/>')
    if g["dots"]:
        for row in range(3):
            for col in range(-4, 5):
                out.append(f'<circle cx="{col * 44 + (22 if row % 2 else 0)}" cy="{336 + row * 48}" r="9" fill="{top}" '
                           f'fill-opacity="0.9"/>')
    else:
        for y in (420, 452):
            out.append(f'<path d="M-200,{y} L200,{y}" stroke="{style.darker(skirt, 0.12)}" stroke-width="8"/>')
    out.append(f'<path d="M-200,294 L200,294 L200,318 L-200,318 Z" fill="{style.darker(top, 0.12)}"/>')
    out.append(f'<path d="M-80,180 C-86,230 -84,270 -80,290" fill="none" stroke="#ffffff" stroke-opacity="0.35" stroke-width="12" '
               f'stroke-linecap="round"/></g>')
    out.append(f'<path d="{dress}" fill="none" {line(top)}/>')
    out.append(emblem(g["emblem"], top))
    out.append(f'<path d="M-40,148 C-20,172 20,172 40,148" fill="none" stroke="#ffffff" stroke-width="8" stroke-linecap="round"/>')
    # left arm hangs, right arm waves
    out.append(f'<path d="M-104,190 C-140,240 -168,300 -180,372" fill="none" stroke="{ln}" stroke-width="46" stroke-linecap="round"/>'
               f'<path d="M-104,190 C-140,240 -168,300 -180,372" fill="none" stroke="{sk}" stroke-width="36" stroke-linecap="round"/>'
               f'<circle cx="-184" cy="384" r="27" fill="{sk}" stroke="{ln}" stroke-width="5"/>')
    if wave:
        out.append(f'<path d="M104,190 C150,170 186,110 196,40" fill="none" stroke="{ln}" stroke-width="46" stroke-linecap="round"/>'
                   f'<path d="M104,190 C150,170 186,110 196,40" fill="none" stroke="{sk}" stroke-width="36" stroke-linecap="round"/>'
                   f'<path d="M176,26 C170,-6 178,-30 190,-34 C194,-50 208,-52 214,-38 C224,-44 236,-34 230,-18 C242,-12 240,6 228,14 '
                   f'C230,36 210,50 194,44 C182,42 176,34 176,26 Z" fill="{sk}" stroke="{ln}" stroke-width="5"/>')
    else:
        out.append(f'<path d="M104,190 C140,240 168,300 180,372" fill="none" stroke="{ln}" stroke-width="46" stroke-linecap="round"/>'
                   f'<path d="M104,190 C140,240 168,300 180,372" fill="none" stroke="{sk}" stroke-width="36" stroke-linecap="round"/>'
                   f'<circle cx="184" cy="384" r="27" fill="{sk}" stroke="{ln}" stroke-width="5"/>')
    # puffed sleeves over the shoulders
    for sx in (-1, 1):
        out.append(f'<ellipse cx="{sx * 104}" cy="184" rx="36" ry="32" fill="{top}" {line(top)}/>')
    return "".join(out)


def figure(n, g, skin):
    shadow = f'<ellipse cx="350" cy="962" rx="180" ry="22" fill="#5b3a78" fill-opacity="0.14"/>'
    return style.svg(FIG_W, FIG_H, shadow + f'<g transform="translate(350,250)">{girl(g, skin)}</g>')


def portrait(n, g, skin):
    c = POR / 2
    ring = g["ring"]
    # the puffs sit high on the head: step back a little so they stay inside the cameo
    frame = "translate(200,222) scale(0.8)" if g["style"] == "puffs" else "translate(200,196) scale(0.92)"
    return style.svg(POR, POR,
                     f'<clipPath id="cameo"><circle cx="{c}" cy="{c}" r="180"/></clipPath>'
                     f'<circle cx="{c}" cy="{c}" r="192" fill="#ffffff" stroke="{style.darker(ring, 0.3)}" stroke-width="6"/>'
                     f'<circle cx="{c}" cy="{c}" r="180" fill="{ring}"/>'
                     f'<g clip-path="url(#cameo)">'
                     + "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff" fill-opacity="0.55"/>'
                               for x, y, r in ((80, 90, 14), (320, 110, 10), (60, 250, 8), (340, 260, 12), (110, 60, 6)))
                     + f'<g transform="{frame}">{girl(g, skin, wave=False)}</g></g>'
                     f'<circle cx="{c}" cy="{c}" r="180" fill="none" stroke="{style.darker(ring, 0.3)}" stroke-width="5"/>')


def cheer(n, g, skin):
    """The portrait's cameo with her cheering in it, and sparkles around her head."""
    c = POR / 2
    ring = g["ring"]
    frame = "translate(200,236) scale(0.7)" if g["style"] == "puffs" else "translate(200,214) scale(0.78)"
    sparkles = "".join(
        f'<path d="{style.star_path(x, y, r, r * 0.42, 4, -90)}" fill="{col}" stroke="{style.darker(col, 0.3)}" '
        f'stroke-width="2.5"/>'
        for x, y, r, col in ((70, 120, 20, "#ffe066"), (330, 100, 16, "#ffffff"), (60, 280, 12, "#ffffff"),
                             (342, 250, 18, "#ffe066"), (120, 52, 10, "#ff8fc7"), (288, 48, 12, "#ff8fc7")))
    return style.svg(POR, POR,
                     f'<clipPath id="cameo"><circle cx="{c}" cy="{c}" r="180"/></clipPath>'
                     f'<circle cx="{c}" cy="{c}" r="192" fill="#ffffff" stroke="{style.darker(ring, 0.3)}" stroke-width="6"/>'
                     f'<circle cx="{c}" cy="{c}" r="180" fill="{ring}"/>'
                     f'<g clip-path="url(#cameo)">{sparkles}'
                     f'<g transform="{frame}">{cheering_girl(g, skin)}</g></g>'
                     f'<circle cx="{c}" cy="{c}" r="180" fill="none" stroke="{style.darker(ring, 0.3)}" stroke-width="5"/>')


def main(out):
    for n, g in GIRLS.items():
        skin = style.SKIN[hands.CHARACTERS[n]["skin"]]
        style.write(out, f"Characters/Figure{n}", figure(n, g, skin))
        style.write(out, f"Characters/Portrait{n}", portrait(n, g, skin))
        style.write(out, f"Characters/Cheer{n}", cheer(n, g, skin))


if __name__ == "__main__":
    main(sys.argv[1])
