#!/usr/bin/env python3
"""The hand wash screen: the four tools on screen and as table buttons, the table, slots, rings and droplets."""
import sys

import uistyle as st
from uistyle import f

W = "#ffffff"


def bubble(x, y, r):
    return (f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(r)}" fill="#eaf8ff" fill-opacity="0.85" stroke="#8fd3ef" stroke-width="{f(max(2, r * 0.14))}"/>'
            f'<ellipse cx="{f(x - r * 0.35)}" cy="{f(y - r * 0.38)}" rx="{f(r * 0.3)}" ry="{f(r * 0.2)}" fill="#ffffff" '
            f'transform="rotate(-35 {f(x - r * 0.35)} {f(y - r * 0.38)})"/>')


# Each tool is drawn in a 300 x 300 frame.
def soap():
    pink, edge = "#ff9cc8", "#d9609a"
    return (f'<ellipse cx="150" cy="252" rx="104" ry="16" fill="#5a2a6a" fill-opacity="0.15"/>'
            f'<g transform="rotate(-8 150 170)">'
            f'<rect x="48" y="130" width="204" height="112" rx="46" fill="{edge}"/>'
            f'<rect x="48" y="112" width="204" height="112" rx="46" fill="{pink}" stroke="{edge}" stroke-width="7"/>'
            f'<rect x="74" y="128" width="152" height="62" rx="30" fill="#ffc2de"/>'
            f'<path d="{st.heart_path(150, 160, 20)}" fill="{st.CANDY["rose"]}" fill-opacity="0.55"/>'
            f'<rect x="84" y="134" width="46" height="12" rx="6" fill="#ffffff" fill-opacity="0.75"/></g>'
            + bubble(92, 88, 30) + bubble(150, 58, 22) + bubble(206, 86, 34) + bubble(248, 44, 15) + bubble(60, 40, 13))


def shower():
    metal, edge, face = "#c9d3ec", "#8592b8", st.CANDY["aqua"]
    holes = "".join(f'<circle cx="{f(x)}" cy="{f(y)}" r="5" fill="#3b9fb8"/>'
                    for x, y in ((-30, 0), (-15, 6), (0, 8), (15, 6), (30, 0), (-22, -8), (-7, -4), (8, -4), (23, -8)))
    drops = "".join(f'<path d="M{x},{y} q-8,14 0,18 q8,-4 0,-18 Z" fill="#8fd8f5" stroke="#4fb5dc" stroke-width="2.5" transform="rotate(20 {x} {y})"/>'
                    for x, y in ((60, 190), (92, 206), (124, 222), (74, 240), (108, 258), (42, 228)))
    return (f'<path d="M262,284 L262,150 Q262,70 190,70 L176,70" fill="none" stroke="{edge}" stroke-width="34" stroke-linecap="round"/>'
            f'<path d="M262,284 L262,150 Q262,70 190,70 L176,70" fill="none" stroke="{metal}" stroke-width="22" stroke-linecap="round"/>'
            f'<path d="M254,270 L254,150 Q254,80 196,78" fill="none" stroke="#ffffff" stroke-opacity="0.6" stroke-width="6" stroke-linecap="round"/>'
            f'<g transform="translate(118,122) rotate(30)">'
            f'<path d="M-26,-66 L26,-66 L56,-6 L-56,-6 Z" fill="{metal}" stroke="{edge}" stroke-width="7" stroke-linejoin="round"/>'
            f'<ellipse cx="0" cy="-4" rx="64" ry="22" fill="{face}" stroke="#3aa7bd" stroke-width="7"/>'
            f'<ellipse cx="0" cy="-8" rx="50" ry="13" fill="#b8efff"/>{holes}'
            f'<rect x="-14" y="-62" width="10" height="44" rx="5" fill="#ffffff" fill-opacity="0.6"/></g>' + drops)


def towel():
    blue, edge, stripe = "#8cc8ff", "#4f8fd0", "#ffffff"
    return (f'<ellipse cx="150" cy="262" rx="112" ry="14" fill="#5a2a6a" fill-opacity="0.15"/>'
            f'<rect x="40" y="176" width="220" height="78" rx="28" fill="#ffb3d4" stroke="#e07aa8" stroke-width="7"/>'
            f'<path d="M52,206 L248,206 M52,224 L248,224" stroke="#ffffff" stroke-width="8" stroke-linecap="round"/>'
            f'<rect x="52" y="102" width="196" height="88" rx="28" fill="{st.CANDY["mint"]}" stroke="#4fb98a" stroke-width="7"/>'
            f'<path d="M64,132 L236,132 M64,150 L236,150" stroke="#ffffff" stroke-width="8" stroke-linecap="round"/>'
            f'<path d="M70,40 L230,40 Q254,40 254,64 L254,92 Q254,116 230,116 L70,116 Q46,116 46,92 L46,64 Q46,40 70,40 Z" '
            f'fill="{blue}" stroke="{edge}" stroke-width="7"/>'
            f'<path d="M60,70 L240,70 M60,88 L240,88" stroke="{stripe}" stroke-width="8" stroke-linecap="round"/>'
            f'<path d="M60,54 Q150,46 240,54" fill="none" stroke="#ffffff" stroke-opacity="0.55" stroke-width="6" stroke-linecap="round"/>'
            f'<path d="{st.heart_path(226, 100, 10)}" fill="{st.CANDY["rose"]}"/>')


def cream():
    body, edge = "#d7c2ff", "#9b7ad9"
    return (f'<ellipse cx="150" cy="262" rx="110" ry="14" fill="#5a2a6a" fill-opacity="0.15"/>'
            f'<g transform="rotate(-28 150 170)">'
            f'<path d="M40,136 L200,126 Q214,125 214,140 L214,200 Q214,215 200,214 L40,204 Q28,202 28,190 L28,150 Q28,138 40,136 Z" '
            f'fill="{body}" stroke="{edge}" stroke-width="7" stroke-linejoin="round"/>'
            f'<path d="M28,150 L20,146 L20,194 L28,190" fill="{edge}" stroke="{edge}" stroke-width="7" stroke-linejoin="round"/>'
            f'<rect x="84" y="144" width="88" height="52" rx="16" fill="#ffffff"/>'
            f'<path d="{st.heart_path(128, 172, 14)}" fill="{st.CANDY["pink"]}"/>'
            f'<rect x="214" y="146" width="18" height="48" rx="5" fill="#ffffff" stroke="{edge}" stroke-width="6"/>'
            f'<path d="M44,148 L196,140" stroke="#ffffff" stroke-opacity="0.6" stroke-width="7" stroke-linecap="round"/></g>'
            # a swirl of cream just out of the open nozzle
            f'<g transform="translate(228,98)">'
            f'<ellipse cx="0" cy="22" rx="40" ry="20" fill="#ffffff" stroke="#c9b6e8" stroke-width="6"/>'
            f'<ellipse cx="2" cy="2" rx="30" ry="16" fill="#ffffff" stroke="#c9b6e8" stroke-width="6"/>'
            f'<path d="M-12,-10 Q0,-34 14,-14 Q14,-4 2,-4 Z" fill="#ffffff" stroke="#c9b6e8" stroke-width="6" stroke-linejoin="round"/>'
            f'<path d="M-20,18 Q-6,10 10,16" fill="none" stroke="#e7dcf7" stroke-width="5" stroke-linecap="round"/></g>')


TOOLS = {"soap": soap, "shower": shower, "towel": towel, "cream": cream}


def tool(draw):
    return st.svg(300, 300, draw())


def table_button(draw, look):
    s = 180
    body = f'<g transform="translate(12,10) scale(0.52)">{draw()}</g>'
    ring = (f'<circle cx="90" cy="94" r="82" fill="#5a2a6a" fill-opacity="0.12"/>'
            f'<circle cx="90" cy="88" r="82" fill="#ffffff" stroke="#b8e6f2" stroke-width="7"/>')
    inner = f'<g transform="translate(90,88) scale(0.96) translate(-90,-88)">{body}</g>'
    if look == "pressed":
        ring = ring.replace('cy="88"', 'cy="92"')
        inner = f'<g transform="translate(0,4)">{inner}</g>'
    return st.with_look(look, s, s, ring + inner)


def table():
    w, h = 1000, 260
    top, front = "#ffe3ef", "#ffb3d4"
    edge = "#e07aa8"
    scallops = "".join(f'<circle cx="{x}" cy="214" r="24" fill="{front}" stroke="{edge}" stroke-width="6"/>' for x in range(60, 960, 56))
    return st.svg(w, h, (
        f'<ellipse cx="500" cy="246" rx="470" ry="12" fill="#5a2a6a" fill-opacity="0.12"/>'
        + scallops
        + f'<rect x="20" y="126" width="960" height="92" rx="22" fill="{front}" stroke="{edge}" stroke-width="6"/>'
        + "".join(f'<circle cx="{x}" cy="172" r="8" fill="#ffffff" fill-opacity="0.8"/>' for x in range(80, 960, 120))
        + f'<path d="M60,34 L940,34 Q976,34 984,70 L994,118 Q998,136 976,136 L24,136 Q2,136 6,118 L16,70 Q24,34 60,34 Z" '
        f'fill="{top}" stroke="{edge}" stroke-width="6" stroke-linejoin="round"/>'
        f'<path d="M70,52 L930,52" stroke="#ffffff" stroke-width="8" stroke-linecap="round" stroke-opacity="0.8"/>'))


def slot():
    s = 200
    fill, edge = "#d9f3fb", "#86cfe3"
    return st.svg(s, s, (
        f'<ellipse cx="100" cy="176" rx="84" ry="16" fill="#5a2a6a" fill-opacity="0.14"/>'
        f'<rect x="12" y="26" width="176" height="150" rx="56" fill="{edge}"/>'
        f'<rect x="12" y="16" width="176" height="150" rx="56" fill="{fill}" stroke="{edge}" stroke-width="6"/>'
        f'<rect x="30" y="32" width="140" height="118" rx="42" fill="none" stroke="#ffffff" stroke-width="5" '
        f'stroke-dasharray="14 10" stroke-linecap="round"/>'))


def ring(back):
    # a thin darker rim on both edges keeps the white ring readable over the pale tiles and the hand
    s = 160
    if back:
        core, rim, opacity = "#6a5a80", "#6a5a80", 0.3
    else:
        core, rim, opacity = "#ffffff", "#9fb6c8", 1.0
    return st.svg(s, s, (
        f'<g opacity="{opacity}"><circle cx="80" cy="80" r="64" fill="none" stroke="{rim}" stroke-width="22"/>'
        f'<circle cx="80" cy="80" r="64" fill="none" stroke="{core}" stroke-width="17"/></g>'))


def water_particle():
    defs = ('<linearGradient id="g" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#c8f0ff"/>'
            '<stop offset="1" stop-color="#5cc3ef"/></linearGradient>')
    return st.svg(32, 48, (
        '<path d="M16,3 C16,3 29,22 29,31 A13,13 0 0 1 3,31 C3,22 16,3 16,3 Z" fill="url(#g)" stroke="#3aa7d6" stroke-width="2"/>'
        '<ellipse cx="11" cy="30" rx="3.5" ry="6" fill="#ffffff" fill-opacity="0.8" transform="rotate(20 11 30)"/>'), defs)


def main(out):
    for name, draw in TOOLS.items():
        st.write(out, f"HandWash/{name}", tool(draw))
        for look in st.LOOKS:
            st.write(out, st.look_path(f"HandWash/table_{name}", look), table_button(draw, look))
    st.write(out, "HandWash/table", table())
    st.write(out, "HandWash/slot", slot())
    st.write(out, "HandWash/progress_ring", ring(False))
    st.write(out, "HandWash/progress_ring_back", ring(True))
    st.write(out, "HandWash/water_particle", water_particle())


if __name__ == "__main__":
    main(sys.argv[1])
