#!/usr/bin/env python3
"""Each character's hand (SkinShades/1..4), the four plain skin shades (SkinShade1..4), all on one
outline, each character's sleeve and bracelet alone (Outfit1..4) to wear over a chosen shade, and
the layout file that says where nails and rings sit on them."""
import math
import sys

import handgeom as g
import style

SLEEVE_TOP = 948

# Per character: skin tone index, sleeve colour, cuff colour, bracelet bead colours.
CHARACTERS = {
    1: {"skin": 0, "sleeve": "#ff8fc7", "cuff": "#ffffff", "dots": "#ffffff",
        "beads": ["#ff5d8f", "#ffe066", "#7ee0b5", "#8cc8ff", "#c6a4ff"]},
    2: {"skin": 1, "sleeve": "#9b6bff", "cuff": "#e4d6ff", "dots": None, "bangle": "#ffc83d"},
    3: {"skin": 2, "sleeve": "#2bb5a8", "cuff": "#ffe066", "dots": "#ffe066",
        "beads": ["#ffffff", "#ff8fc7", "#ffffff", "#ff8fc7"]},
    4: {"skin": 3, "sleeve": "#ffb38a", "cuff": "#fff3c4", "dots": None, "bangle": "#ff5d8f"},
}
PLAIN = {"sleeve": "#f4efff", "cuff": "#c6a4ff", "dots": None}


def sleeve_path():
    return (f"M262,1090 L274,{SLEEVE_TOP + 28} C276,{SLEEVE_TOP - 4} 300,{SLEEVE_TOP - 14} 340,{SLEEVE_TOP - 12} "
            f"L620,{SLEEVE_TOP - 12} C660,{SLEEVE_TOP - 14} 684,{SLEEVE_TOP - 4} 686,{SLEEVE_TOP + 28} L698,1090 Z")


def sleeve(look):
    fill, cuff = look["sleeve"], look["cuff"]
    line = style.darker(fill, 0.3)
    s = [f'<clipPath id="sl"><path d="{sleeve_path()}"/></clipPath>',
         f'<path d="{sleeve_path()}" fill="{fill}"/>', '<g clip-path="url(#sl)">']
    if look.get("dots"):
        for row in range(3):
            for col in range(9):
                x = 268 + col * 52 + (26 if row % 2 else 0)
                y = SLEEVE_TOP + 58 + row * 40
                s.append(f'<circle cx="{x}" cy="{y}" r="9" fill="{look["dots"]}" fill-opacity="0.9"/>')
    # the cuff: a soft rolled band with a frill line
    s.append(f'<rect x="250" y="{SLEEVE_TOP - 20}" width="460" height="46" fill="{cuff}"/>')
    s.append(f'<path d="M250,{SLEEVE_TOP + 26} ' + " ".join(
        f"Q{262 + i * 24},{SLEEVE_TOP + 40} {274 + i * 24},{SLEEVE_TOP + 26}" for i in range(19)) +
        f'" fill="none" stroke="{style.darker(cuff, 0.22)}" stroke-width="4"/>')
    s.append(f'<path d="M300,{SLEEVE_TOP + 60} C310,{SLEEVE_TOP + 90} 316,{SLEEVE_TOP + 120} 318,1090" '
             f'fill="none" stroke="{style.darker(fill, 0.12)}" stroke-width="6" stroke-linecap="round"/>')
    s.append(f'<path d="M660,{SLEEVE_TOP + 60} C650,{SLEEVE_TOP + 90} 644,{SLEEVE_TOP + 120} 642,1090" '
             f'fill="none" stroke="{style.darker(fill, 0.12)}" stroke-width="6" stroke-linecap="round"/>')
    s.append("</g>")
    s.append(f'<path d="{sleeve_path()}" fill="none" stroke="{line}" stroke-width="6" stroke-linejoin="round"/>')
    return "".join(s)


def bracelet(look):
    """A charm on the wrist just above the cuff, inside the skin so the outline stays shared."""
    y0 = SLEEVE_TOP - 40
    out = []
    if "beads" in look:
        n = 9
        for i in range(n):
            t = i / (n - 1)
            x = 340 + t * 278
            y = y0 + 10 * math.sin(t * math.pi)
            c = look["beads"][i % len(look["beads"])]
            out.append(f'<circle cx="{style.f(x)}" cy="{style.f(y)}" r="16" fill="{c}" '
                       f'stroke="{style.darker(c, 0.3)}" stroke-width="4"/>')
            out.append(f'<circle cx="{style.f(x - 5)}" cy="{style.f(y - 5)}" r="4.5" fill="#ffffff" fill-opacity="0.8"/>')
    else:
        c = look["bangle"]
        out.append(f'<path d="M330,{y0 - 4} C420,{y0 + 20} 540,{y0 + 20} 630,{y0 - 4}" fill="none" '
                   f'stroke="{style.darker(c, 0.3)}" stroke-width="24" stroke-linecap="round"/>')
        out.append(f'<path d="M330,{y0 - 4} C420,{y0 + 20} 540,{y0 + 20} 630,{y0 - 4}" fill="none" '
                   f'stroke="{c}" stroke-width="14" stroke-linecap="round"/>')
        out.append(f'<path d="M350,{y0 - 4} C420,{y0 + 12} 470,{y0 + 14} 500,{y0 + 14}" fill="none" '
                   f'stroke="#ffffff" stroke-opacity="0.7" stroke-width="4" stroke-linecap="round"/>')
        out.append(f'<path d="{style.heart_path(480, y0 + 8, 17)}" fill="{c}" stroke="{style.darker(c, 0.3)}" '
                   f'stroke-width="4"/>')
    return "".join(out)


def bare_nail(transform, skin):
    """Short natural nail in the lower part of a 222 x 436 nail box, inside every nail shape's base."""
    d = ("M46,250 L46,214 C46,176 76,164 111,164 C146,164 176,176 176,214 L176,340 "
         "C176,388 146,414 111,414 C76,414 46,388 46,340 Z")
    edge = style.mix(skin["nail"], skin["line"], 0.45)
    tip = "M46,214 C46,176 76,164 111,164 C146,164 176,176 176,214 C150,200 72,200 46,214 Z"
    return (f'<g transform="{transform}">'
            f'<path d="{d}" fill="{skin["nail"]}" stroke="{edge}" stroke-width="12"/>'
            f'<path d="{tip}" fill="#ffffff" fill-opacity="0.6"/>'
            f'<path d="M70,250 C68,300 70,340 76,366" fill="none" stroke="#ffffff" stroke-opacity="0.7" '
            f'stroke-width="16" stroke-linecap="round"/></g>')


def webs(skin):
    """Soft shade where neighbouring fingers meet, so they read as separate."""
    out = []
    for i in range(1, 4):
        a, b = g.FINGERS[i], g.FINGERS[i + 1]
        ra = g.to_pic(a, g.width_at(a, 0) / 2, 0)
        lb = g.to_pic(b, -g.width_at(b, 0) / 2, 0)
        ang = (a[2] + b[2]) / 2
        (dx, dy), _ = g.axes(ang)
        cx, cy = (ra[0] + lb[0]) / 2 - dx * 22, (ra[1] + lb[1]) / 2 - dy * 22
        out.append(f'<ellipse cx="{style.f(cx)}" cy="{style.f(cy)}" rx="11" ry="30" '
                   f'transform="rotate({style.f(-ang)} {style.f(cx)} {style.f(cy)})" fill="{skin["shade"]}" '
                   f'fill-opacity="0.4"/>')
    return "".join(out)


def creases(skin):
    line = skin["line"]
    out = []
    for k, f in enumerate(g.FINGERS):
        length = f[3]
        dip = length - 0.6 * g.nail_box(k)[3] - 18  # just below the nail's base
        # the thumb has one joint, just below its nail; fingers have two
        joints = ((length * 0.5, 0.34, 2), (dip, 0.24, 1)) if k else ((dip - 6, 0.3, 2),)
        for y0, span, n in joints:
            for j in range(n):
                y = y0 + j * 12
                w = g.width_at(f, y) * span
                a = g.to_pic(f, -w / 2, y)
                m = g.to_pic(f, 0, y + 6)
                b = g.to_pic(f, w / 2, y)
                out.append(f'<path d="M{style.f(a[0])},{style.f(a[1])} Q{style.f(m[0])},{style.f(m[1])} '
                           f'{style.f(b[0])},{style.f(b[1])}" fill="none" stroke="{line}" stroke-opacity="0.55" '
                           f'stroke-width="4.5" stroke-linecap="round"/>')
        if k:
            # knuckle dimple on the back of the hand
            c = g.to_pic(f, 0, -34)
            out.append(f'<ellipse cx="{style.f(c[0])}" cy="{style.f(c[1])}" rx="20" ry="9" '
                       f'transform="rotate({style.f(-f[2])} {style.f(c[0])} {style.f(c[1])})" '
                       f'fill="{skin["shade"]}" fill-opacity="0.7"/>')
    return "".join(out)


def highlights():
    out = []
    for k, f in enumerate(g.FINGERS):
        length = f[3]
        y0, y1 = length * 0.12, length * 0.82
        a = g.to_pic(f, -g.width_at(f, y0) * 0.24, y0)
        b = g.to_pic(f, -g.width_at(f, y1) * 0.26, y1)
        out.append(f'<path d="M{style.f(a[0])},{style.f(a[1])} L{style.f(b[0])},{style.f(b[1])}" '
                   f'stroke="#ffffff" stroke-opacity="0.22" stroke-width="14" stroke-linecap="round"/>')
    return "".join(out)


def hand_svg(skin, look, charm):
    d = g.outline_path()
    body = [f'<clipPath id="hand"><path d="{d}"/></clipPath>',
            f'<path d="{d}" fill="{skin["shade"]}"/>',
            # a lit copy of the hand nudged up-left leaves a shaded rim on the far sides
            f'<g clip-path="url(#hand)"><path d="{d}" fill="{skin["fill"]}" transform="translate(-9,-7)"/>',
            webs(skin), highlights(), creases(skin), charm, "</g>",
            f'<path d="{d}" fill="none" stroke="{skin["line"]}" stroke-width="6" stroke-linejoin="round"/>']
    body += [bare_nail(g.box_transform(g.nail_box(k), 222, 436), skin) for k in range(5)]
    body.append(sleeve(look))
    return style.svg(g.W, g.H, "".join(body))


def outfit_svg(look):
    """The character's own sleeve and bracelet alone, worn over whichever skin shade is chosen."""
    d = g.outline_path()
    body = [f'<clipPath id="hand"><path d="{d}"/></clipPath>',
            f'<g clip-path="url(#hand)">', bracelet(look), "</g>", sleeve(look)]
    return style.svg(g.W, g.H, "".join(body))


def main(out):
    for n, look in CHARACTERS.items():
        skin = style.SKIN[look["skin"]]
        style.write(out, f"SkinShades/{n}", hand_svg(skin, look, bracelet(look)))
        style.write(out, f"SkinShades/Outfit{n}", outfit_svg(look))
    for k, skin in enumerate(style.SKIN, 1):
        style.write(out, f"SkinShades/SkinShade{k}", hand_svg(skin, PLAIN, ""))
    style.write_text(f"{out}/SkinShades/HandLayout.txt", g.layout_text())


if __name__ == "__main__":
    main(sys.argv[1])
