#!/usr/bin/env python3
"""Every button of the screens, as a pictogram a child reads without words, in normal, pressed and disabled looks."""
import math
import sys

import uistyle as st
from uistyle import f

W = "#ffffff"


def line(d, width=16, color=W):
    return st.stroke_glyph(d, width, color)


def arrow_right(edge):
    return line("M-34,0 L30,0 M6,-26 L32,0 L6,26", 20)


def arrow_left(edge):
    return line("M34,0 L-30,0 M-6,-26 L-32,0 L-6,26", 20)


def play(edge):
    return (f'<path d="M-20,-34 L36,0 L-20,34 Z" fill="{W}" stroke="{W}" stroke-width="16" '
            f'stroke-linejoin="round"/>')


def tick(edge, width=20):
    return line("M-34,2 L-10,26 L36,-26", width)


def cross(edge, width=20):
    return line("M-28,-28 L28,28 M28,-28 L-28,28", width)


def shield(edge):
    d = ("M0,-48 C14,-38 28,-34 42,-34 L42,-4 C42,24 22,40 0,50 C-22,40 -42,24 -42,-4 L-42,-34 "
         "C-28,-34 -14,-38 0,-48 Z")
    return (f'<path d="{d}" fill="{W}"/>'
            f'<path d="M-10,-4 L-10,-12 A10,10 0 0 1 10,-12 L10,-4" fill="none" stroke="{edge}" stroke-width="6"/>'
            f'<rect x="-17" y="-5" width="34" height="28" rx="6" fill="{edge}"/>'
            f'<circle cx="0" cy="7" r="4.5" fill="{W}"/>')


def envelope(edge):
    return (f'<rect x="-46" y="-30" width="92" height="62" rx="11" fill="{W}"/>'
            f'{line("M-38,-20 L0,8 L38,-20", 7, edge)}'
            f'<path d="{st.heart_path(30, -30, 13)}" fill="{st.CANDY["rose"]}" stroke="{W}" stroke-width="4"/>')


def grid(edge):
    colours = [st.CANDY["rose"], st.GOLD, st.CANDY["aqua"], st.CANDY["mint"]]
    out = []
    for i, (x, y) in enumerate([(-44, -44), (4, -44), (-44, 4), (4, 4)]):
        out.append(f'<rect x="{x}" y="{y}" width="40" height="40" rx="11" fill="{W}"/>')
        cx, cy = x + 20, y + 20
        if i == 0:
            out.append(f'<path d="{st.heart_path(cx, cy + 1, 10)}" fill="{colours[0]}"/>')
        elif i == 1:
            out.append(f'<path d="{st.star_path(cx, cy + 1, 13, 6)}" fill="{colours[1]}" stroke="{colours[1]}" stroke-width="2" stroke-linejoin="round"/>')
        elif i == 2:
            out.append(f'<circle cx="{cx}" cy="{cy}" r="11" fill="{colours[2]}"/>')
        else:
            out.append(f'<path d="M{cx},{cy - 12} L{cx + 12},{cy + 9} L{cx - 12},{cy + 9} Z" fill="{colours[3]}" '
                       f'stroke="{colours[3]}" stroke-width="4" stroke-linejoin="round"/>')
    return "".join(out)


def speaker():
    return (f'<path d="M-44,-14 L-26,-14 L-4,-34 L-4,34 L-26,14 L-44,14 Z" fill="{W}" stroke="{W}" '
            f'stroke-width="8" stroke-linejoin="round"/>')


def sound(edge):
    waves = "".join(
        line(f"M{f(4 + r * math.cos(math.radians(-45)))},{f(r * math.sin(math.radians(-45)))} "
             f"A{r},{r} 0 0 1 {f(4 + r * math.cos(math.radians(45)))},{f(r * math.sin(math.radians(45)))}", 9)
        for r in (18, 34))
    return speaker() + waves


def mute(edge):
    red = st.FACE["red"]
    return (speaker() + line("M12,-16 L42,14 M42,-16 L12,14", 17, W) + line("M12,-16 L42,14 M42,-16 L12,14", 8, red))


def home(edge):
    return (f'<path d="M-42,-2 L0,-40 L42,-2" fill="none" stroke="{W}" stroke-width="14" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="M-30,-8 L0,-34 L30,-8 L30,34 Q30,40 24,40 L-24,40 Q-30,40 -30,34 Z" fill="{W}"/>'
            f'<rect x="-10" y="12" width="20" height="28" rx="7" fill="{edge}"/>'
            f'<rect x="18" y="-40" width="12" height="22" rx="3" fill="{W}"/>')


def circular_arrow(cx, cy, r, width, color, clockwise=True, start=-60, sweep=290, head=1.0):
    """An arc with a triangular head at its end."""
    sgn = 1 if clockwise else -1
    a0 = math.radians(start)
    a1 = math.radians(start + sgn * sweep)
    x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
    x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
    large = 1 if sweep > 180 else 0
    arc = f'<path d="M{f(x0)},{f(y0)} A{r},{r} 0 {large} {1 if clockwise else 0} {f(x1)},{f(y1)}" fill="none" stroke="{color}" stroke-width="{width}" stroke-linecap="round"/>'
    tx, ty = -math.sin(a1) * sgn, math.cos(a1) * sgn
    nx, ny = math.cos(a1), math.sin(a1)
    h = width * 1.25 * head
    tip = (x1 + tx * h * 1.1, y1 + ty * h * 1.1)
    p1 = (x1 + nx * h, y1 + ny * h)
    p2 = (x1 - nx * h, y1 - ny * h)
    tri = (f'<path d="M{f(tip[0])},{f(tip[1])} L{f(p1[0])},{f(p1[1])} L{f(p2[0])},{f(p2[1])} Z" fill="{color}" '
           f'stroke="{color}" stroke-width="{f(width * 0.4)}" stroke-linejoin="round"/>')
    return arc + tri


def retry(edge):
    return circular_arrow(0, 2, 32, 15, W, start=-70, sweep=285)


def camera(edge):
    return (f'<rect x="-18" y="-38" width="36" height="18" rx="6" fill="{W}"/>'
            f'<rect x="-48" y="-28" width="96" height="66" rx="15" fill="{W}"/>'
            f'<circle cx="0" cy="5" r="23" fill="{edge}"/><circle cx="0" cy="5" r="14" fill="{st.CANDY["sky"]}"/>'
            f'<circle cx="-5" cy="0" r="5" fill="{W}"/><circle cx="34" cy="-16" r="5" fill="{st.GOLD}"/>')


def share(edge):
    return (line("M-20,-8 L-34,-8 L-34,40 L34,40 L34,-8 L20,-8", 12)
            + line("M0,20 L0,-40 M-18,-22 L0,-40 L18,-22", 13))


def nail(cx, cy, w, h, color=st.NAIL_PINK, outline=W, width=5):
    edge = st.darker(color, 0.25)
    d = st.nail_path(cx, cy, w, h)
    return (f'<path d="{d}" fill="{color}" stroke="{outline}" stroke-width="{width}"/>'
            f'<path d="{st.nail_path(cx - w * 0.18, cy - h * 0.08, w * 0.22, h * 0.55)}" fill="#ffffff" fill-opacity="0.55"/>'
            f'<path d="M{f(cx - w / 2 + 3)},{f(cy + h * 0.28)} Q{f(cx)},{f(cy + h * 0.14)} {f(cx + w / 2 - 3)},{f(cy + h * 0.28)}" '
            f'fill="none" stroke="{edge}" stroke-opacity="0.35" stroke-width="3"/>')


def reset(edge):
    """Start this nail again: a bare nail inside a big turning arrow."""
    return (circular_arrow(0, 2, 40, 11, W, start=-70, sweep=290, head=0.8)
            + nail(0, 4, 30, 44, "#fde4d8"))


def ok(edge):
    return tick(edge, 22)


def rate(edge):
    gold = st.GOLD
    return (f'<path d="{st.star_path(-4, -4, 46, 21)}" fill="{gold}" stroke="{W}" stroke-width="7" stroke-linejoin="round"/>'
            f'<path d="{st.star_path(-4, -4, 30, 14)}" fill="#fff3b0" fill-opacity="0.6"/>'
            f'<path d="{st.heart_path(30, 28, 17)}" fill="{st.CANDY["rose"]}" stroke="{W}" stroke-width="6"/>')


def clock(edge):
    return (f'<circle cx="0" cy="0" r="42" fill="{W}"/>'
            + "".join(f'<circle cx="{f(33 * math.cos(a))}" cy="{f(33 * math.sin(a))}" r="3.5" fill="{edge}"/>'
                      for a in [i * math.pi / 2 for i in range(4)])
            + line("M0,0 L0,-24 M0,0 L17,10", 8, edge) + f'<circle r="6" fill="{edge}"/>'
            + st.badge(32, -30, 14, st.GOLD, st.stroke_glyph("M-7,-8 L7,-8 L-7,8 L7,8", 5)))


def gear(edge):
    teeth, r_out, r_in = 8, 46, 35
    pts = []
    for i in range(teeth):
        a = 2 * math.pi * i / teeth
        for da, r in ((-0.2, r_in), (-0.13, r_out), (0.13, r_out), (0.2, r_in)):
            pts.append(f"{f(r * math.cos(a + da))},{f(r * math.sin(a + da))}")
    d = "M" + " L".join(pts) + " Z"
    return (f'<path d="{d}" fill="{W}" stroke="{W}" stroke-width="6" stroke-linejoin="round"/>'
            f'<circle r="15" fill="{edge}"/>')


def sparkle(x, y, r, color=st.GOLD):
    return f'<path d="{st.sparkle_path(x, y, r)}" fill="{color}" stroke="{W}" stroke-width="3" stroke-linejoin="round"/>'


def fingertip(x, y, w, h, polish):
    """A fingertip rising from below, its nail painted: the part of a hand the polish goes on."""
    skin, line = st.SKIN, "#d99a82"
    return (f'<rect x="{f(x - w / 2)}" y="{f(y - h / 2)}" width="{f(w)}" height="{f(h + w)}" rx="{f(w / 2)}" '
            f'fill="{skin}" stroke="{W}" stroke-width="{f(w * 0.16)}"/>'
            f'<rect x="{f(x - w / 2)}" y="{f(y - h / 2)}" width="{f(w)}" height="{f(h + w)}" rx="{f(w / 2)}" '
            f'fill="none" stroke="{line}" stroke-width="{f(w * 0.05)}"/>'
            + nail(x, y - h / 2 + w * 0.66, w * 0.8, w * 1.08, polish, W, w * 0.06))


GLYPH_TICK = st.stroke_glyph("M-10,1 L-3,8 L10,-7", 8)


def apply_one(edge):
    """This nail is done: one painted fingertip and a tick."""
    return (f'<clipPath id="tips"><rect x="-60" y="-60" width="120" height="104"/></clipPath>'
            f'<g clip-path="url(#tips)">{fingertip(-12, 14, 42, 84, st.NAIL_PINK)}</g>'
            + st.badge(28, -22, 21, st.FACE["green"], GLYPH_TICK))


def apply_all(edge):
    """Every nail alike: five painted fingertips and a tick."""
    tips = "".join(fingertip(x, y, 19, 70, st.NAIL_PINK)
                   for x, y in [(-40, 22), (-20, 6), (0, 0), (20, 6), (40, 24)])
    return (f'<clipPath id="tips"><rect x="-60" y="-60" width="120" height="104"/></clipPath>'
            f'<g clip-path="url(#tips)">{tips}</g>' + st.badge(34, -34, 19, st.FACE["green"], GLYPH_TICK))


def gem(x, y, s, color=st.GEM_BLUE):
    return (f'<g transform="translate({f(x)},{f(y)})">'
            f'<path d="M{f(-s * 0.6)},{f(-s * 0.6)} L{f(s * 0.6)},{f(-s * 0.6)} L{f(s * 1.05)},{f(-s * 0.15)} L0,{f(s * 0.85)} L{f(-s * 1.05)},{f(-s * 0.15)} Z" '
            f'fill="{W}" stroke="{W}" stroke-width="{f(s * 0.36)}" stroke-linejoin="round"/>'
            f'{st.gem_shape(0, 0, s, color)}</g>')


def bin_glyph():
    return (f'<rect x="-9" y="-5" width="18" height="16" rx="3" fill="{W}"/>'
            f'<rect x="-12" y="-11" width="24" height="4.5" rx="2" fill="{W}"/><rect x="-4" y="-14" width="8" height="4" rx="2" fill="{W}"/>')


def delete_gem(edge):
    return gem(-8, -6, 34) + st.badge(28, 28, 20, st.FACE["red"], bin_glyph())


def corner_arrows(outward):
    out = []
    for sx, sy in ((-1, -1), (1, -1), (-1, 1), (1, 1)):
        a, b = (22, 44) if outward else (44, 24)
        tip, tail = (b, a)
        x0, y0, x1, y1 = sx * tail, sy * tail, sx * tip, sy * tip
        hx, hy = sx * (tip - 15 if outward else tip + 15), sy * tip
        vx, vy = sx * tip, sy * (tip - 15 if outward else tip + 15)
        out.append(line(f"M{x0},{y0} L{x1},{y1} M{hx},{hy} L{x1},{y1} L{vx},{vy}", 9))
    return "".join(out)


def shrink(edge):
    return corner_arrows(False) + gem(0, -2, 15)


def enlarge(edge):
    return corner_arrows(True) + gem(0, -2, 20)


def rotate(clockwise):
    def icon(edge):
        # mirrored arcs, both open at the top, so the two directions read apart at a glance
        return gem(0, 4, 19) + circular_arrow(0, 2, 40, 11, W, clockwise=clockwise,
                                              start=(80 if clockwise else 100), sweep=245, head=1.25)
    return icon


def remove_sign():
    return st.badge(30, 30, 19, st.FACE["red"], st.GLYPH_CROSS)


def striped_nail(edge):
    d = st.nail_path(-8, -6, 52, 80)
    stripes = "".join(f'<rect x="-40" y="{y}" width="70" height="8" fill="{c}" transform="rotate(-30 -8 -6)"/>'
                      for y, c in ((-40, st.GOLD), (-20, W), (0, st.CANDY["aqua"]), (20, W)))
    return (f'<clipPath id="pat"><path d="{d}"/></clipPath><path d="{d}" fill="{st.CANDY["violet"]}"/>'
            f'<g clip-path="url(#pat)">{stripes}<circle cx="-14" cy="-32" r="4" fill="{W}"/></g>'
            f'<path d="{d}" fill="none" stroke="{W}" stroke-width="5"/>')


def remove_pattern(edge):
    return striped_nail(edge) + remove_sign()


def ring(x, y, r, band=st.GOLD):
    return (f'<circle cx="{x}" cy="{y}" r="{r}" fill="none" stroke="{W}" stroke-width="{f(r * 0.55)}"/>'
            f'<circle cx="{x}" cy="{y}" r="{r}" fill="none" stroke="{band}" stroke-width="{f(r * 0.3)}"/>'
            + gem(x, y - r - r * 0.25, r * 0.45, st.CANDY["rose"]))


def remove_rings(edge):
    return ring(-8, 4, 28) + remove_sign()


def picture(edge):
    return (f'<rect x="-46" y="-36" width="84" height="68" rx="10" fill="{W}"/>'
            f'<clipPath id="pic"><rect x="-38" y="-28" width="68" height="52" rx="5"/></clipPath>'
            f'<g clip-path="url(#pic)"><rect x="-40" y="-30" width="72" height="56" fill="{st.CANDY["sky"]}"/>'
            f'<circle cx="16" cy="-12" r="8" fill="{st.GOLD}"/>'
            f'<path d="M-40,24 L-18,-4 L-4,12 L8,0 L32,24 Z" fill="{st.CANDY["mint"]}"/></g>')


def remove_background(edge):
    return picture(edge) + remove_sign()


def girl(edge, x=-8, y=0):
    hair = "#7a4a2e"
    return (f'<g transform="translate({x},{y})">'
            f'<path d="M-34,44 Q-34,14 0,12 Q34,14 34,44 Z" fill="{W}"/>'
            f'<circle cx="0" cy="-16" r="27" fill="{W}"/>'
            f'<circle cx="0" cy="-14" r="20" fill="{st.SKIN}"/>'
            f'<path d="M-22,-14 Q-24,-40 0,-40 Q24,-40 22,-14 Q14,-30 -4,-28 Q-16,-26 -22,-14 Z" fill="{hair}"/>'
            f'<circle cx="26" cy="-34" r="11" fill="{hair}" stroke="{W}" stroke-width="4"/>'
            f'<circle cx="-7" cy="-12" r="2.8" fill="{st.INK}"/><circle cx="7" cy="-12" r="2.8" fill="{st.INK}"/>'
            f'<path d="M-6,-3 Q0,2 6,-3" fill="none" stroke="{st.CANDY["rose"]}" stroke-width="2.6" stroke-linecap="round"/>'
            f'</g>')


def next_character(edge):
    return girl(edge, -10, -2) + st.badge(30, 28, 19, st.FACE["green"], st.GLYPH_ARROW)


def undo(edge):
    return circular_arrow(4, 6, 30, 15, W, clockwise=False, start=-20, sweep=230)


def fill(edge):
    """A nail poured full of polish from a bottle tipped over it."""
    bottle = ('<g transform="translate(14,-22) rotate(-40)">'
              f'<rect x="-13" y="-34" width="26" height="20" rx="5" fill="{W}"/>'
              f'<rect x="-20" y="-16" width="40" height="42" rx="12" fill="{W}"/>'
              f'<rect x="-13" y="-6" width="26" height="24" rx="7" fill="{st.CANDY["rose"]}"/></g>')
    drop = f'<path d="M-8,-6 Q-2,4 -8,10 Q-14,4 -8,-6 Z" fill="{st.CANDY["rose"]}" stroke="{W}" stroke-width="3"/>'
    return nail(-14, 20, 40, 52, st.CANDY["rose"]) + drop + bottle


def brush_dot(r):
    def icon(edge):
        return f'<circle cx="0" cy="0" r="{r}" fill="{W}"/>'
    return icon


F = st.FACE
# name: (face colour, pictogram, shape, size, icon scale)
BUTTONS = {
    "button_play": (F["green"], play, "round", 240, 1.0),
    "button_privacy": (F["blue"], shield, "round", 170, 1.0),
    "button_feedback": (F["pink"], envelope, "round", 170, 1.0),
    "button_moregames": (F["orange"], grid, "round", 170, 1.0),
    "button_sound": (F["teal"], sound, "round", 170, 1.0),
    "button_mute": (F["slate"], mute, "round", 170, 1.0),
    "button_home": (F["blue"], home, "round", 170, 1.0),
    "button_retry": (F["orange"], retry, "round", 170, 1.0),
    "button_camera": (F["purple"], camera, "round", 170, 1.0),
    "button_share": (F["teal"], share, "round", 170, 1.0),
    "button_next": (F["green"], arrow_right, "round", 170, 1.0),
    "button_back": (F["blue"], arrow_left, "round", 170, 1.0),
    "button_reset": (F["yellow"], reset, "round", 170, 1.0),
    "button_yes": (F["green"], tick, "round", 180, 1.0),
    "button_no": (F["red"], cross, "round", 180, 1.0),
    "button_ok": (F["blue"], ok, "square", 180, 1.0),
    "button_close": (F["red"], lambda e: cross(e, 22), "round", 130, 0.9),
    "button_rate": (F["magenta"], rate, "round", 180, 1.0),
    "button_notnow": (F["slate"], clock, "round", 180, 1.0),
    "button_menu": (F["purple"], gear, "round", 170, 1.0),
    "button_apply_one": (F["pink"], apply_one, "round", 170, 1.0),
    "button_apply_all": (F["green"], apply_all, "square", 170, 1.05),
    "button_delete_gem": (F["red"], delete_gem, "square", 160, 1.0),
    "button_shrink": (F["blue"], shrink, "square", 160, 1.0),
    "button_enlarge": (F["blue"], enlarge, "square", 160, 1.0),
    "button_rotate_left": (F["teal"], rotate(False), "square", 160, 1.0),
    "button_rotate_right": (F["teal"], rotate(True), "square", 160, 1.0),
    "button_remove_pattern": (F["slate"], remove_pattern, "square", 160, 1.0),
    "button_remove_rings": (F["orange"], remove_rings, "square", 160, 1.0),
    "button_remove_background": (F["blue"], remove_background, "square", 160, 1.0),
    "button_next_character": (F["pink"], next_character, "round", 170, 1.0),
    "button_undo": (F["orange"], undo, "square", 160, 1.0),
    "button_fill": (F["purple"], fill, "square", 160, 1.0),
    "button_brush_small": (F["teal"], brush_dot(9), "square", 160, 1.0),
    "button_brush_medium": (F["teal"], brush_dot(20), "square", 160, 1.0),
    "button_brush_large": (F["teal"], brush_dot(34), "square", 160, 1.0),
}


# Buttons that stay chosen (the brush sizes) show it sunk on a golden face.
CHOSEN = ("button_brush_small", "button_brush_medium", "button_brush_large")


def main(out):
    for name, (face, icon, shape, size, scale) in BUTTONS.items():
        for look in st.LOOKS:
            st.write(out, st.look_path(f"UI/{name}", look),
                     st.candy_button(size, face, icon, shape, look, scale))
        if name in CHOSEN:
            st.write(out, f"UI/{name}_selected", st.candy_button(size, F["yellow"], icon, shape, "pressed", scale))


if __name__ == "__main__":
    main(sys.argv[1])
