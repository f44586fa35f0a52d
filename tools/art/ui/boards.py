#!/usr/bin/env python3
"""Logo, dialog and policy boards, rating stars, photo frame, flash, hints, sparkle and paging arrows."""
import math
import sys

import uistyle as st
from uistyle import f

W = "#ffffff"
SOFT_SHADOW = ('<filter id="shadow" x="-10%" y="-10%" width="120%" height="125%" color-interpolation-filters="sRGB">'
               '<feGaussianBlur in="SourceAlpha" stdDeviation="{blur}"/><feOffset dy="{dy}" result="b"/>'
               '<feFlood flood-color="#5a2a6a" flood-opacity="{op}"/><feComposite in2="b" operator="in"/>'
               '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>')


def shadow(blur=10, dy=8, op=0.3):
    return SOFT_SHADOW.format(blur=blur, dy=dy, op=op)


def polish_bottle(cx, bottom, w, colour, cap="#4a2d5c"):
    """Nail-polish bottle: a chubby glass body, a tall cap and a shine stripe."""
    h = w * 0.95
    top = bottom - h
    cap_w, cap_h = w * 0.42, w * 0.7
    edge = st.darker(colour, 0.3)
    return (f'<rect x="{f(cx - cap_w / 2)}" y="{f(top - cap_h + w * 0.08)}" width="{f(cap_w)}" height="{f(cap_h)}" '
            f'rx="{f(cap_w * 0.3)}" fill="{cap}" stroke="{st.darker(cap, 0.3)}" stroke-width="{f(w * 0.04)}"/>'
            f'<rect x="{f(cx - cap_w * 0.3)}" y="{f(top - cap_h + w * 0.16)}" width="{f(cap_w * 0.18)}" height="{f(cap_h * 0.7)}" '
            f'rx="{f(cap_w * 0.09)}" fill="#ffffff" fill-opacity="0.35"/>'
            f'<rect x="{f(cx - cap_w * 0.62)}" y="{f(top - w * 0.04)}" width="{f(cap_w * 1.24)}" height="{f(w * 0.14)}" '
            f'rx="{f(w * 0.05)}" fill="{st.lighter(colour, 0.55)}" stroke="{edge}" stroke-width="{f(w * 0.035)}"/>'
            f'<rect x="{f(cx - w / 2)}" y="{f(top + w * 0.08)}" width="{f(w)}" height="{f(h - w * 0.08)}" rx="{f(w * 0.3)}" '
            f'fill="{colour}" stroke="{edge}" stroke-width="{f(w * 0.05)}"/>'
            f'<rect x="{f(cx - w * 0.34)}" y="{f(top + w * 0.22)}" width="{f(w * 0.14)}" height="{f(h * 0.55)}" '
            f'rx="{f(w * 0.07)}" fill="#ffffff" fill-opacity="0.6"/>'
            f'<circle cx="{f(cx - w * 0.27)}" cy="{f(bottom - w * 0.17)}" r="{f(w * 0.06)}" fill="#ffffff" fill-opacity="0.6"/>')


def logo():
    w, h = 900, 320
    defs = ('<linearGradient id="fill" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ff9fd2"/>'
            '<stop offset="0.55" stop-color="#ff5da8"/><stop offset="1" stop-color="#b455e0"/></linearGradient>')
    text = ('<text x="{x}" y="{y}" font-family="Comic Neue" font-weight="bold" font-size="172" '
            'letter-spacing="-2" {paint}>Varnique</text>')
    x, y = 214, 222
    body = (polish_bottle(112, 292, 132, "#ff5da8")
            + text.format(x=x + 4, y=y + 12, paint='fill="#5a2a6a" fill-opacity="0.35" stroke="#5a2a6a" stroke-opacity="0.35" stroke-width="34" stroke-linejoin="round"')
            + text.format(x=x, y=y, paint='fill="#7a2a8a" stroke="#7a2a8a" stroke-width="34" stroke-linejoin="round"')
            + text.format(x=x, y=y, paint='fill="#ffffff" stroke="#ffffff" stroke-width="18" stroke-linejoin="round"')
            + text.format(x=x, y=y, paint='fill="url(#fill)"')
            + "".join(f'<path d="{st.sparkle_path(sx, sy, r)}" fill="{c}" stroke="#ffffff" stroke-width="4" stroke-linejoin="round"/>'
                      for sx, sy, r, c in ((58, 70, 26, st.GOLD), (196, 56, 18, st.CANDY["aqua"]),
                                           (868, 64, 24, st.GOLD), (840, 290, 14, st.CANDY["pink"]))))
    return st.svg(w, h, body, defs)


def dialog_panel():
    w, h = 1300, 800
    defs = (shadow(14, 12, 0.28)
            + '<linearGradient id="paper" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fffdf8"/>'
              '<stop offset="1" stop-color="#fff0f7"/></linearGradient>')
    hearts = "".join(f'<path d="{st.heart_path(x, y, 16)}" fill="{c}" stroke="#ffffff" stroke-width="5"/>'
                     for x, y, c in ((92, 86, st.CANDY["rose"]), (1208, 86, st.CANDY["lilac"])))
    body = (f'<g filter="url(#shadow)"><rect x="30" y="24" width="{w - 60}" height="{h - 66}" rx="74" fill="#ff9fcb"/>'
            f'<rect x="30" y="24" width="{w - 60}" height="{h - 66}" rx="74" fill="none" stroke="#e4699f" stroke-width="5"/></g>'
            f'<rect x="52" y="46" width="{w - 104}" height="{h - 110}" rx="56" fill="url(#paper)"/>'
            f'<rect x="76" y="70" width="{w - 152}" height="{h - 158}" rx="40" fill="none" stroke="#ffc6e0" '
            f'stroke-width="5" stroke-dasharray="20 14" stroke-linecap="round"/>' + hearts)
    return st.svg(w, h, body, defs)


def policy_panel():
    w, h = 1400, 900
    defs = shadow(12, 10, 0.25)
    body = (f'<g filter="url(#shadow)"><rect x="26" y="20" width="{w - 52}" height="{h - 56}" rx="54" fill="#8cc8ff"/>'
            f'<rect x="26" y="20" width="{w - 52}" height="{h - 56}" rx="54" fill="none" stroke="#5f9fe0" stroke-width="5"/></g>'
            f'<rect x="46" y="40" width="{w - 92}" height="{h - 96}" rx="40" fill="#ffffff"/>'
            f'<rect x="46" y="40" width="{w - 92}" height="96" rx="40" fill="#eaf4ff"/>'
            f'<rect x="46" y="100" width="{w - 92}" height="36" fill="#eaf4ff"/>'
            f'<path d="M86,136 L{w - 86},136" stroke="#cfe4fb" stroke-width="4" stroke-linecap="round"/>')
    return st.svg(w, h, body, defs)


def tick():
    s = 200
    green = st.FACE["green"]
    edge = st.darker(green, 0.3)
    body = (f'<circle cx="100" cy="106" r="88" fill="{edge}"/>'
            f'<circle cx="100" cy="98" r="88" fill="{green}" stroke="{edge}" stroke-width="6"/>'
            f'<ellipse cx="100" cy="56" rx="56" ry="22" fill="#ffffff" fill-opacity="0.28"/>'
            f'{st.stroke_glyph("M56,102 L86,132 L146,70", 34, edge)}'
            f'{st.stroke_glyph("M56,96 L86,126 L146,64", 26, W)}')
    return st.svg(s, s, body)


def star(full):
    s = 150
    d = st.star_path(75, 80, 68, 31)
    if full:
        defs = ('<linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffe877"/>'
                '<stop offset="1" stop-color="#ffb31f"/></linearGradient>')
        body = (f'<path d="{d}" fill="#e08a12" stroke="#e08a12" stroke-width="14" stroke-linejoin="round" transform="translate(0,5)"/>'
                f'<path d="{d}" fill="url(#g)" stroke="#e08a12" stroke-width="9" stroke-linejoin="round"/>'
                f'<path d="{st.star_path(75, 80, 44, 20)}" fill="#fff6c4" fill-opacity="0.55"/>'
                f'<ellipse cx="56" cy="58" rx="10" ry="15" fill="#ffffff" fill-opacity="0.8" transform="rotate(-30 56 58)"/>')
    else:
        defs = ""
        body = (f'<path d="{d}" fill="#b9aacb" stroke="#b9aacb" stroke-width="14" stroke-linejoin="round" transform="translate(0,5)"/>'
                f'<path d="{d}" fill="#eee8f5" stroke="#a896bd" stroke-width="9" stroke-linejoin="round"/>'
                f'<path d="{st.star_path(75, 80, 40, 18)}" fill="#ffffff" fill-opacity="0.7"/>')
    return st.svg(s, s, body, defs)


def photo_frame():
    w, h = 1100, 1000
    x0, y0, x1, y1 = 40, 30, 1060, 960
    wx0, wy0, wx1, wy1 = 96, 86, 1004, 800
    frame = (f"M{x0 + 24},{y0} L{x1 - 24},{y0} Q{x1},{y0} {x1},{y0 + 24} L{x1},{y1 - 24} Q{x1},{y1} {x1 - 24},{y1} "
             f"L{x0 + 24},{y1} Q{x0},{y1} {x0},{y1 - 24} L{x0},{y0 + 24} Q{x0},{y0} {x0 + 24},{y0} Z "
             f"M{wx0 + 12},{wy0} L{wx0},{wy0 + 12} L{wx0},{wy1 - 12} L{wx0 + 12},{wy1} L{wx1 - 12},{wy1} "
             f"L{wx1},{wy1 - 12} L{wx1},{wy0 + 12} L{wx1 - 12},{wy0} Z")
    defs = shadow(12, 10, 0.3)
    tape = "".join(f'<rect x="{x}" y="4" width="190" height="58" rx="6" fill="{c}" fill-opacity="0.75" '
                   f'transform="rotate({r} {x + 95} 33)"/>'
                   for x, c, r in ((70, st.CANDY["mint"], -8), (840, st.CANDY["pink"], 7)))
    deco = "".join([
        f'<path d="{st.heart_path(200, 880, 22)}" fill="{st.CANDY["rose"]}"/>',
        f'<path d="{st.star_path(300, 882, 26, 12)}" fill="{st.GOLD}" stroke="{st.GOLD}" stroke-width="4" stroke-linejoin="round"/>',
        f'<path d="{st.sparkle_path(900, 880, 28)}" fill="{st.CANDY["aqua"]}"/>',
        f'<path d="{st.heart_path(800, 884, 18)}" fill="{st.CANDY["lilac"]}"/>',
        f'<path d="M420,880 Q550,850 680,880" fill="none" stroke="#f1dbe8" stroke-width="8" stroke-linecap="round"/>',
    ])
    body = (f'<g filter="url(#shadow)"><path d="{frame}" fill="#ffffff" fill-rule="evenodd"/></g>'
            f'<path d="{frame}" fill="none" stroke="#ecdff0" stroke-width="4"/>'
            f'<rect x="{wx0 - 4}" y="{wy0 - 4}" width="{wx1 - wx0 + 8}" height="{wy1 - wy0 + 8}" rx="14" fill="none" '
            f'stroke="#e4d3ea" stroke-width="8"/>' + deco + tape)
    return st.svg(w, h, body, defs)


def camera_flash():
    w, h = 1920, 1080
    defs = ('<radialGradient id="g" cx="0.5" cy="0.5" r="0.75"><stop offset="0" stop-color="#ffffff" stop-opacity="1"/>'
            '<stop offset="0.35" stop-color="#ffffff" stop-opacity="0.95"/><stop offset="1" stop-color="#fff6fb" stop-opacity="0.7"/>'
            '</radialGradient>')
    return st.svg(w, h, f'<rect width="{w}" height="{h}" fill="url(#g)"/>', defs)


def hint_finger():
    w, h = 220, 260
    skin, line = "#ffdcc4", "#d99a82"
    # outlines of every part first, fills over them: the parts merge into one soft silhouette
    parts = ['<rect x="80" y="18" width="44" height="150" rx="22"/>',
             '<rect x="66" y="104" width="124" height="112" rx="42"/>',
             '<circle cx="168" cy="128" r="22"/>', '<circle cx="174" cy="160" r="22"/>', '<circle cx="168" cy="192" r="21"/>',
             '<path d="M74,136 Q34,142 42,172 Q50,198 96,188 Z"/>']
    outline = "".join(p.replace("/>", f' fill="{line}" stroke="{line}" stroke-width="12" stroke-linejoin="round"/>') for p in parts)
    fill = "".join(p.replace("/>", f' fill="{skin}"/>') for p in parts)
    ripples = "M58,34 L40,20 M50,66 L28,66 M146,34 L164,20 M154,66 L176,66"
    body = (st.stroke_glyph(ripples, 9, "#ffffff") + st.stroke_glyph(ripples, 5, st.CANDY["rose"])
            + outline + fill
            + st.stroke_glyph("M150,144 Q162,146 170,142 M152,176 Q164,178 172,174", 4, line)
            + st.stroke_glyph("M70,170 Q84,176 98,170", 4, line)
            + f'<path d="{st.nail_path(102, 40, 28, 32)}" fill="#fff0f2" stroke="{line}" stroke-width="3"/>'
            + f'<rect x="88" y="64" width="10" height="64" rx="5" fill="#ffffff" fill-opacity="0.5"/>'
            + f'<rect x="76" y="206" width="128" height="46" rx="16" fill="{st.CANDY["sky"]}" stroke="#5f9fe0" stroke-width="6"/>'
            + f'<path d="M92,222 L188,222" stroke="#ffffff" stroke-opacity="0.6" stroke-width="6" stroke-linecap="round"/>')
    return st.svg(w, h, body)


def shine_particle():
    s = 64
    defs = ('<radialGradient id="glow"><stop offset="0" stop-color="#fff6c8" stop-opacity="0.9"/>'
            '<stop offset="0.45" stop-color="#ffd86a" stop-opacity="0.35"/><stop offset="1" stop-color="#ffd86a" stop-opacity="0"/></radialGradient>'
            '<radialGradient id="core"><stop offset="0" stop-color="#ffffff"/><stop offset="0.6" stop-color="#fff8dc"/>'
            '<stop offset="1" stop-color="#ffd45a"/></radialGradient>')
    body = (f'<circle cx="32" cy="32" r="31" fill="url(#glow)"/>'
            f'<path d="{st.sparkle_path(32, 32, 30, 0.16)}" fill="url(#core)"/>'
            f'<path d="{st.sparkle_path(32, 32, 13, 0.3)}" fill="#ffffff" transform="rotate(45 32 32)" fill-opacity="0.8"/>'
            f'<circle cx="32" cy="32" r="5" fill="#ffffff"/>')
    return st.svg(s, s, body, defs)


def confetti():
    """A curled paper ribbon, white so each burst tints it its own colour."""
    s = 48
    body = ('<path d="M8,30 C14,16 22,16 26,26 C30,36 38,36 42,20" fill="none" stroke="#d9d2e6" stroke-width="11" '
            'stroke-linecap="round"/>'
            '<path d="M8,28 C14,14 22,14 26,24 C30,34 38,34 42,18" fill="none" stroke="#ffffff" stroke-width="8" '
            'stroke-linecap="round"/>')
    return st.svg(s, s, body)


def paging_arrow(direction, look):
    w, h = 120, 160
    face = st.FACE["pink"]
    edge = st.darker(face, 0.3)
    d = "M42,26 L86,78 L42,130" if direction > 0 else "M78,26 L34,78 L78,130"
    body = (f'<path d="{d}" fill="none" stroke="{edge}" stroke-width="50" stroke-linecap="round" stroke-linejoin="round" transform="translate(0,6)"/>'
            f'<path d="{d}" fill="none" stroke="{edge}" stroke-width="50" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="{d}" fill="none" stroke="{face}" stroke-width="38" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="{d}" fill="none" stroke="#ffffff" stroke-opacity="0.45" stroke-width="10" stroke-linecap="round" '
            f'stroke-linejoin="round" transform="translate({-4 * direction},-4)"/>')
    return st.with_look(look, w, h, body)


def main(out):
    st.write(out, "UI/logo", logo())
    st.write(out, "UI/dialog_panel", dialog_panel())
    st.write(out, "UI/policy_panel", policy_panel())
    st.write(out, "UI/tick", tick())
    st.write(out, "UI/star_empty", star(False))
    st.write(out, "UI/star_full", star(True))
    st.write(out, "UI/photo_frame", photo_frame())
    st.write(out, "UI/camera_flash", camera_flash())
    st.write(out, "UI/hint_finger", hint_finger())
    st.write(out, "UI/shine_particle", shine_particle())
    st.write(out, "UI/confetti", confetti())
    for name, direction in (("arrow_left", -1), ("arrow_right", 1)):
        for look in st.LOOKS:
            st.write(out, st.look_path(f"UI/{name}", look), paging_arrow(direction, look))


if __name__ == "__main__":
    main(sys.argv[1])
