#!/usr/bin/env python3
"""Pieces of the item lists: tab icons, colour family bottles, tintable shade cells, cell frames and strips."""
import sys

import uistyle as st
from uistyle import f
from boards import polish_bottle

W = "#ffffff"
OUT = "#5a2a6a"


def nails(edge):
    out = []
    for x, y, w, h, c, kind in ((-30, 8, 28, 54, "#ffc2d9", "round"), (0, -4, 30, 62, st.NAIL_PINK, "square"),
                                (30, 8, 28, 54, st.CANDY["lilac"], "point")):
        if kind == "round":
            d = st.nail_path(x, y, w, h)
        elif kind == "square":
            x0, x1, y0, y1 = x - w / 2, x + w / 2, y - h / 2, y + h / 2
            d = (f"M{f(x0)},{f(y0 + 5)} Q{f(x0)},{f(y0)} {f(x0 + 5)},{f(y0)} L{f(x1 - 5)},{f(y0)} Q{f(x1)},{f(y0)} {f(x1)},{f(y0 + 5)} "
                 f"L{f(x1)},{f(y1 - 9)} Q{f(x1)},{f(y1)} {f(x)},{f(y1)} Q{f(x0)},{f(y1)} {f(x0)},{f(y1 - 9)} Z")
        else:
            x0, x1, y0, y1 = x - w / 2, x + w / 2, y - h / 2, y + h / 2
            d = (f"M{f(x0)},{f(y0 + h * 0.45)} Q{f(x0)},{f(y0 + 8)} {f(x)},{f(y0)} Q{f(x1)},{f(y0 + 8)} {f(x1)},{f(y0 + h * 0.45)} "
                 f"L{f(x1)},{f(y1 - 9)} Q{f(x1)},{f(y1)} {f(x)},{f(y1)} Q{f(x0)},{f(y1)} {f(x0)},{f(y1 - 9)} Z")
        out.append(f'<path d="{d}" fill="{c}" stroke="{st.darker(c, 0.35)}" stroke-width="4" stroke-linejoin="round"/>'
                   f'<rect x="{f(x - w * 0.28)}" y="{f(y - h * 0.3)}" width="{f(w * 0.18)}" height="{f(h * 0.45)}" rx="3" '
                   f'fill="#ffffff" fill-opacity="0.6"/>')
    return "".join(out)


def skin(edge):
    tones = [("#fde0cf", "#d99a82"), ("#eebf98", "#b97a55"), ("#c98a5e", "#8a5232"), ("#8a5638", "#4f2b17")]
    out = []
    # a small hand in the lightest tone, three drops of deeper tones beside it
    fill, line = tones[1]
    for x, y, h in ((-34, -14, 44), (-18, -24, 54), (-2, -22, 52), (14, -12, 42)):
        out.append(f'<rect x="{x - 7}" y="{y - h / 2}" width="15" height="{h}" rx="7.5" fill="{fill}" stroke="{line}" stroke-width="3.5"/>')
    out.append(f'<rect x="-44" y="-8" width="64" height="52" rx="20" fill="{fill}" stroke="{line}" stroke-width="3.5"/>')
    out.append(f'<rect x="-40" y="-16" width="56" height="30" rx="10" fill="{fill}"/>')
    out.append(f'<path d="M16,14 Q34,0 40,14 Q34,30 14,36" fill="{fill}" stroke="{line}" stroke-width="3.5" stroke-linejoin="round"/>')
    for i, (x, y) in enumerate(((38, -38), (40, -10), (38, 40))):
        fill2, line2 = tones[[0, 2, 3][i]]
        out.append(f'<circle cx="{x}" cy="{y}" r="11" fill="{fill2}" stroke="{line2}" stroke-width="3.5"/>')
    return "".join(out)


def rings(edge):
    return (f'<circle cx="0" cy="12" r="32" fill="none" stroke="#d69a1e" stroke-width="16"/>'
            f'<circle cx="0" cy="12" r="32" fill="none" stroke="{st.GOLD}" stroke-width="9"/>'
            f'<path d="M-22,-6 A30,30 0 0 1 4,-18" fill="none" stroke="#fff6c8" stroke-width="4" stroke-linecap="round"/>'
            + f'<g transform="translate(0,-28)">{st.gem_shape(0, 0, 22, st.CANDY["rose"])}</g>')


def backgrounds(edge):
    return (f'<rect x="-46" y="-38" width="92" height="76" rx="12" fill="#ffffff" stroke="#b39ac4" stroke-width="4"/>'
            f'<clipPath id="pic"><rect x="-38" y="-30" width="76" height="60" rx="6"/></clipPath>'
            f'<g clip-path="url(#pic)"><rect x="-40" y="-32" width="80" height="64" fill="{st.CANDY["sky"]}"/>'
            f'<circle cx="18" cy="-12" r="9" fill="{st.GOLD}"/>'
            f'<path d="M-40,30 L-16,-2 L0,16 L12,4 L40,30 Z" fill="{st.CANDY["mint"]}" stroke="#4fb98a" stroke-width="3" stroke-linejoin="round"/>'
            f'<circle cx="-20" cy="-18" r="6" fill="#ffffff"/><circle cx="-12" cy="-18" r="8" fill="#ffffff"/></g>')


def brush(tip_w, tip_h, paint, stroke_w):
    """A brush leaning right with its paint stroke below it; tip size sets broad or fine."""
    return (f'<path d="M-44,40 Q-10,{40 - stroke_w} 40,36" fill="none" stroke="{paint}" stroke-width="{stroke_w}" stroke-linecap="round"/>'
            f'<g transform="rotate(35)">'
            f'<rect x="-8" y="-58" width="16" height="52" rx="8" fill="#f0a35e" stroke="#b86b2c" stroke-width="4"/>'
            f'<rect x="{f(-tip_w / 2 - 2)}" y="-12" width="{f(tip_w + 4)}" height="16" rx="3" fill="{st.CANDY["silver"]}" stroke="#8e97b5" stroke-width="4"/>'
            f'<path d="M{f(-tip_w / 2)},4 L{f(tip_w / 2)},4 L{f(tip_w / 2)},{f(4 + tip_h * 0.6)} Q0,{f(4 + tip_h * 1.2)} {f(-tip_w / 2)},{f(4 + tip_h * 0.6)} Z" '
            f'fill="{paint}" stroke="{st.darker(paint, 0.3)}" stroke-width="4" stroke-linejoin="round"/></g>')


def brush_tip(tip_w, tip_h, stroke_w):
    """The paint of a brush tab alone, white to take the chosen colour as a tint, placed as in the tab."""
    paint, edge = "#ffffff", "#9a9a9a"
    icon = (f'<path d="M-44,40 Q-10,{40 - stroke_w} 40,36" fill="none" stroke="{paint}" stroke-width="{stroke_w}" stroke-linecap="round"/>'
            f'<g transform="rotate(35)">'
            f'<path d="M{f(-tip_w / 2)},4 L{f(tip_w / 2)},4 L{f(tip_w / 2)},{f(4 + tip_h * 0.6)} Q0,{f(4 + tip_h * 1.2)} {f(-tip_w / 2)},{f(4 + tip_h * 0.6)} Z" '
            f'fill="{paint}" stroke="{edge}" stroke-width="4" stroke-linejoin="round"/></g>')
    return st.svg(170, 170, f'<g transform="translate(85,84) scale(1.05)">{icon}</g>')


def chosen_frame():
    """Around a chosen cell: a thick golden frame and a tick, seen at a glance whatever the colour."""
    s = 180
    body = (f'<rect x="7" y="7" width="166" height="166" rx="38" fill="none" stroke="{OUT}" stroke-width="14"/>'
            f'<rect x="7" y="7" width="166" height="166" rx="38" fill="none" stroke="{st.GOLD}" stroke-width="9"/>'
            f'<circle cx="150" cy="30" r="24" fill="#3fbf6a" stroke="#ffffff" stroke-width="5"/>'
            f'<path d="M138,30 L147,39 L163,21" fill="none" stroke="#ffffff" stroke-width="7" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')
    return st.svg(s, s, body)


def broad_brush(edge):
    return brush(34, 30, st.CANDY["rose"], 16)


def fine_brush(edge):
    return brush(12, 34, st.CANDY["violet"], 6)


def gems(edge):
    return (f'<g transform="translate(-8,-4)">{st.gem_shape(0, 0, 36, st.GEM_BLUE)}</g>'
            f'<g transform="translate(32,30)">{st.gem_shape(0, 0, 16, st.CANDY["rose"])}</g>'
            f'<path d="{st.sparkle_path(30, -34, 12)}" fill="{st.GOLD}"/>')


def patterns(edge):
    d = st.nail_path(0, 0, 60, 86)
    dots = "".join(f'<circle cx="{x}" cy="{y}" r="6" fill="#ffffff"/>' for x, y in
                   ((-14, -26), (12, -20), (-4, -4), (18, 4), (-18, 10), (4, 20), (-8, 34), (16, 32)))
    return (f'<clipPath id="nail"><path d="{d}"/></clipPath><path d="{d}" fill="{st.CANDY["aqua"]}"/>'
            f'<g clip-path="url(#nail)">{dots}<path d="{st.heart_path(10, -34, 6)}" fill="{st.CANDY["rose"]}"/></g>'
            f'<path d="{d}" fill="none" stroke="#3aa7bd" stroke-width="4.5"/>')


TABS = {"nailshapes": nails, "skin": skin, "rings": rings, "backgrounds": backgrounds,
        "broad_brush": broad_brush, "fine_brush": fine_brush, "gems": gems, "patterns": patterns}


def tab(icon, selected):
    s = 170
    if selected:
        face, line, lip = st.CANDY["pink"], "#ffffff", "#d9589b"
    else:
        face, line, lip = "#fff7fb", "#e6c9ea", "#dcc1e3"
    body = ""
    if selected:
        body += f'<rect x="4" y="4" width="162" height="162" rx="46" fill="none" stroke="{st.GOLD}" stroke-width="8" stroke-opacity="0.9"/>'
    body += (f'<rect x="12" y="18" width="146" height="142" rx="40" fill="{lip}"/>'
             f'<rect x="12" y="12" width="146" height="142" rx="40" fill="{face}" stroke="{line}" stroke-width="6"/>'
             f'<ellipse cx="85" cy="40" rx="52" ry="16" fill="#ffffff" fill-opacity="{0.35 if selected else 0.7}"/>')
    if selected:
        body += '<circle cx="85" cy="84" r="56" fill="#ffffff" fill-opacity="0.85"/>'
    body += f'<g transform="translate(85,84) scale(1.05)">{icon(OUT)}</g>'
    return st.svg(s, s, body)


FAMILIES = {"red": "#ff4d5e", "pink": "#ff7eb6", "orange": "#ff9a3c", "yellow": "#ffd93d",
            "green": "#5ccf7a", "brown": "#a8704a", "blue": "#4a9cf0"}


def family(colour):
    s = 140
    body = (f'<ellipse cx="70" cy="128" rx="40" ry="7" fill="{OUT}" fill-opacity="0.15"/>'
            + polish_bottle(70, 126, 78, colour))
    return st.svg(s, s, body)


def shade_cell():
    # white so the game's tint gives the shade itself; the grey rim darkens with it into an outline
    s = 120
    body = (f'<circle cx="60" cy="62" r="52" fill="#000000" fill-opacity="0.12"/>'
            f'<circle cx="60" cy="58" r="50" fill="#f2f2f2" stroke="#bdbdbd" stroke-width="5"/>'
            f'<circle cx="60" cy="58" r="40" fill="#ffffff"/>'
            f'<ellipse cx="44" cy="40" rx="12" ry="8" fill="#ffffff" transform="rotate(-35 44 40)"/>')
    return st.svg(s, s, body)


def palette_cell():
    s = 120
    d = "M60,8 C60,8 100,52 100,76 A40,40 0 0 1 20,76 C20,52 60,8 60,8 Z"
    body = (f'<path d="{d}" fill="#000000" fill-opacity="0.12" transform="translate(0,4)"/>'
            f'<path d="{d}" fill="#f2f2f2" stroke="#bdbdbd" stroke-width="5" stroke-linejoin="round"/>'
            f'<path d="M60,26 C60,26 90,60 90,78 A30,30 0 0 1 30,78 C30,60 60,26 60,26 Z" fill="#ffffff"/>')
    return st.svg(s, s, body)


def swatch_ring():
    s = 120
    body = (f'<circle cx="60" cy="60" r="53" fill="none" stroke="{OUT}" stroke-width="12"/>'
            f'<circle cx="60" cy="60" r="53" fill="none" stroke="#ffffff" stroke-width="7"/>'
            f'<path d="{st.sparkle_path(100, 20, 15)}" fill="{st.GOLD}" stroke="{OUT}" stroke-width="3" stroke-linejoin="round"/>')
    return st.svg(s, s, body)


def cell_frame():
    s = 180
    body = (f'<rect x="8" y="14" width="164" height="160" rx="36" fill="#d9bfe6"/>'
            f'<rect x="8" y="8" width="164" height="160" rx="36" fill="#ffffff" fill-opacity="0.92" stroke="#d9bfe6" stroke-width="6"/>'
            f'<rect x="20" y="20" width="140" height="136" rx="26" fill="none" stroke="#f3e6f8" stroke-width="4"/>')
    return st.svg(s, s, body)


def strip(w, h):
    r = min(w, h) / 2 - 10
    body = (f'<rect x="6" y="10" width="{w - 12}" height="{h - 16}" rx="{f(r)}" fill="#7a4a92" fill-opacity="0.14"/>'
            f'<rect x="6" y="6" width="{w - 12}" height="{h - 16}" rx="{f(r)}" fill="#fff2f9" fill-opacity="0.72" '
            f'stroke="#ffffff" stroke-width="6"/>'
            f'<rect x="20" y="20" width="{w - 40}" height="{h - 44}" rx="{f(r - 14)}" fill="none" stroke="#f5c6df" '
            f'stroke-width="4" stroke-dasharray="16 12" stroke-linecap="round"/>')
    return st.svg(w, h, body)


def main(out):
    for name, icon in TABS.items():
        st.write(out, f"UI/tab_{name}", tab(icon, False))
        st.write(out, f"UI/tab_{name}_selected", tab(icon, True))
    for name, colour in FAMILIES.items():
        st.write(out, f"UI/family_{name}", family(colour))
    st.write(out, "UI/tab_broad_brush_tip", brush_tip(34, 30, 16))
    st.write(out, "UI/tab_fine_brush_tip", brush_tip(12, 34, 6))
    st.write(out, "UI/chosen_frame", chosen_frame())
    st.write(out, "UI/shade_cell", shade_cell())
    st.write(out, "UI/palette_cell", palette_cell())
    st.write(out, "UI/swatch_ring", swatch_ring())
    st.write(out, "UI/cell_frame", cell_frame())
    st.write(out, "UI/panel_strip", strip(1800, 260))
    st.write(out, "UI/panel_strip_v", strip(260, 1000))


if __name__ == "__main__":
    main(sys.argv[1])
