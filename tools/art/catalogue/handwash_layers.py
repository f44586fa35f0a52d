#!/usr/bin/env python3
"""Dirt, foam, water drops and cream over each hand, drawn for that hand's skin tone: cut to the
shared hand outline, above the sleeve."""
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


def tone(n):
    return style.SKIN[hands.CHARACTERS[n]["skin"]]


def dirt(n):
    """Mud and paint: darker and greyer than her own skin, grainy and smeared, so it reads as dirt
    and never as a patch of lighter skin."""
    rnd = style.rng(100 + n)
    skin = tone(n)
    r, gr, b = style.hex_rgb(skin["fill"])
    if 0.299 * r + 0.587 * gr + 0.114 * b >= 110:
        mud = style.mix(skin["line"], "#3d3a2c", 0.55)
        crust = style.mix(mud, "#8f8778", 0.45)
        grit = style.mix(mud, "#1f1a14", 0.45)
    else:
        # on the darkest skin dark mud hides: dried, dusty clay stands out instead, with dark grit
        mud = style.mix("#b3a184", skin["fill"], 0.15)
        crust = style.mix(mud, "#e6dccb", 0.45)
        grit = style.mix(skin["line"], "#1f1a14", 0.5)
    paints = ["#4f8dff", "#3fc67a", "#b455e0", "#ff8a1f"]
    out = []

    def specks(x, y, r, count, colour):
        for _ in range(count):
            a, d = rnd() * 2 * math.pi, r * (0.15 + rnd() * 0.8)
            out.append(f'<circle cx="{style.f(x + math.cos(a) * d)}" cy="{style.f(y + math.sin(a) * d)}" '
                       f'r="{style.f(2.5 + rnd() * 4)}" fill="{colour}"/>')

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
            # a faint smear where the mud was wiped, then the wet blob, its dried rim and its grit
            out.append(f'<path d="{style.blob_path(x + r * 0.35, y + r * 0.3, r * 1.35, rnd, 9, 0.3)}" '
                       f'fill="{mud}" fill-opacity="0.55"/>')
            out.append(f'<path d="{style.blob_path(x, y, r, rnd)}" fill="{mud}" '
                       f'stroke="{crust}" stroke-width="6" stroke-dasharray="14 9" stroke-linecap="round"/>')
            specks(x, y, r, 7, grit)
            specks(x, y, r, 4, crust)
            out.append(f'<path d="{style.blob_path(x - r * 0.25, y - r * 0.3, r * 0.3, rnd)}" '
                       f'fill="{style.lighter(mud, 0.3)}" fill-opacity="0.8"/>')
    # smaller smudges reach along the fingers
    for x, y in spots(rnd, 10, 22):
        r = 15 + rnd() * 8
        out.append(f'<path d="{style.blob_path(x, y, r, rnd, 8, 0.3)}" fill="{mud}"/>')
        specks(x, y, r, 3, grit)
    for x, y in spots(rnd, 40, 14):
        c = ["#ffd84a", "#ffffff", "#ff8fc7"][int(rnd() * 3)]
        out.append(f'<path d="{style.star_path(x, y, 9, 3.5, 4, -90)}" fill="{c}" '
                   f'stroke="{style.darker(c, 0.35)}" stroke-width="1.5"/>')
    return on_hand("".join(out))


def foam(n):
    """A soapy lather tinted by her skin underneath, with white bubbles rimmed in a soft blue."""
    rnd = style.rng(200 + n)
    skin = tone(n)
    lather = style.mix(skin["fill"], "#f6f9ff", 0.72)
    edge = style.mix(skin["line"], "#8fb3ec", 0.6)
    out = [f'<rect width="{g.W}" height="{g.H}" fill="{lather}"/>']
    for _ in range(520):
        x, y = rnd() * g.W, 60 + rnd() * (SKIN_BOTTOM - 40)
        if not style.inside(POLY, x, y, -20):
            continue
        r = 12 + rnd() * 30
        out.append(f'<circle cx="{style.f(x)}" cy="{style.f(y)}" r="{style.f(r)}" fill="#ffffff" '
                   f'fill-opacity="0.92" stroke="{edge}" stroke-width="3.5"/>')
        out.append(f'<path d="M{style.f(x - r * 0.55)},{style.f(y - r * 0.1)} A{style.f(r * 0.6)},{style.f(r * 0.6)} 0 0 1 '
                   f'{style.f(x - r * 0.05)},{style.f(y - r * 0.6)}" fill="none" stroke="#c9e6ff" '
                   f'stroke-width="{style.f(max(2.5, r * 0.16))}" stroke-linecap="round"/>')
    for x, y in spots(rnd, 14, 30):
        out.append(f'<circle cx="{style.f(x)}" cy="{style.f(y)}" r="{style.f(18 + rnd() * 12)}" fill="#eaf4ff" '
                   f'stroke="{edge}" stroke-width="3.5"/>')
    return on_hand("".join(out))


def drop(x, y, s, ang, skin):
    F = style.f
    body = style.mix(skin["fill"], "#8fd8ff", 0.7)
    rim = style.mix(skin["line"], "#2f8fe0", 0.6)
    d = (f"M0,{F(-s * 1.5)} C{F(s * 0.35)},{F(-s * 0.9)} {F(s)},{F(-s * 0.25)} {F(s)},{F(s * 0.3)} "
         f"C{F(s)},{F(s * 0.85)} {F(s * 0.55)},{F(s * 1.2)} 0,{F(s * 1.2)} "
         f"C{F(-s * 0.55)},{F(s * 1.2)} {F(-s)},{F(s * 0.85)} {F(-s)},{F(s * 0.3)} "
         f"C{F(-s)},{F(-s * 0.25)} {F(-s * 0.35)},{F(-s * 0.9)} 0,{F(-s * 1.5)} Z")
    return (f'<g transform="translate({style.f(x)},{style.f(y)}) rotate({style.f(ang)})">'
            f'<path d="{d}" fill="{body}" stroke="{rim}" stroke-width="3.5"/>'
            f'<path d="M{style.f(-s * 0.5)},{style.f(s * 0.2)} C{style.f(-s * 0.5)},{style.f(-s * 0.3)} '
            f'{style.f(-s * 0.25)},{style.f(-s * 0.6)} {style.f(-s * 0.05)},{style.f(-s * 0.85)}" fill="none" '
            f'stroke="#ffffff" stroke-width="{style.f(max(2.5, s * 0.22))}" stroke-linecap="round"/>'
            f'<ellipse cx="{style.f(s * 0.35)}" cy="{style.f(s * 0.55)}" rx="{style.f(s * 0.2)}" '
            f'ry="{style.f(s * 0.12)}" fill="#e4f5ff"/></g>')


def water_drops(n):
    """Beads of water on her own skin: a wet sheen a little darker and bluer than it, each bead lit."""
    rnd = style.rng(300 + n)
    skin = tone(n)
    sheen = style.mix(skin["shade"], "#5fb0ee", 0.3)
    out = []
    for k, f in enumerate(g.FINGERS):
        a = g.to_pic(f, g.width_at(f, 0) * 0.18, f[3] * 0.1)
        b = g.to_pic(f, g.width_at(f, 0) * 0.14, f[3] * 0.75)
        out.append(f'<path d="M{style.f(a[0])},{style.f(a[1])} L{style.f(b[0])},{style.f(b[1])}" stroke="{sheen}" '
                   f'stroke-opacity="0.45" stroke-width="14" stroke-linecap="round"/>')
    out += [drop(x, y, 9 + rnd() * 12, -20 + rnd() * 40, skin) for x, y in spots(rnd, 70, 16)]
    small = style.mix(skin["fill"], "#a9e0ff", 0.7)
    rim = style.mix(skin["line"], "#2f8fe0", 0.6)
    out += [f'<circle cx="{style.f(x)}" cy="{style.f(y)}" r="{style.f(4 + rnd() * 4)}" fill="{small}" '
            f'stroke="{rim}" stroke-width="2"/>' for x, y in spots(rnd, 60, 9)]
    return on_hand("".join(out))


def cream(n):
    """Lotion on her skin: a creamy coat of her own tone with white dollops; the game fades it away
    as it is rubbed in."""
    rnd = style.rng(400 + n)
    skin = tone(n)
    coat = style.mix(skin["fill"], "#fff8f4", 0.55)
    rim = style.mix(skin["shade"], "#f7c6d4", 0.5)
    body = style.mix(skin["fill"], "#ffffff", 0.75)
    out = [f'<rect width="{g.W}" height="{g.H}" fill="{coat}"/>']
    for x, y in spots(rnd, 16, 40):
        r = 36 + rnd() * 26
        out.append(f'<path d="{style.blob_path(x, y, r, rnd, 10, 0.22)}" fill="#ffffff" stroke="{rim}" '
                   f'stroke-width="5"/>')
        # a soft shade along the dollop's lower edge gives it body, without a drawn swirl
        out.append(f'<path d="M{style.f(x - r * 0.7)},{style.f(y + r * 0.2)} C{style.f(x - r * 0.4)},{style.f(y + r * 0.75)} '
                   f'{style.f(x + r * 0.5)},{style.f(y + r * 0.7)} {style.f(x + r * 0.75)},{style.f(y + r * 0.05)} '
                   f'C{style.f(x + r * 0.45)},{style.f(y + r * 0.45)} {style.f(x - r * 0.35)},{style.f(y + r * 0.5)} '
                   f'{style.f(x - r * 0.7)},{style.f(y + r * 0.2)} Z" fill="{body}"/>')
        out.append(f'<ellipse cx="{style.f(x - r * 0.3)}" cy="{style.f(y - r * 0.3)}" rx="{style.f(r * 0.22)}" '
                   f'ry="{style.f(r * 0.13)}" transform="rotate(-30 {style.f(x - r * 0.3)} {style.f(y - r * 0.3)})" '
                   f'fill="#ffffff"/>')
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
