#!/usr/bin/env python3
"""The enlarged finger of each character for the nail-painting screen, and where its nail sits."""
import sys

import hands
import style

W, H = 520, 1080
TIP = 295.6  # the top of the fingertip
# The nail box: the 222 x 436 canvas scaled to two thirds of the fingertip's width, its free edge
# reaching a little past the tip and its base above the joint's creases.
NAIL_W = 270.0
NAIL_H = NAIL_W * 436 / 222
NAIL_CX, NAIL_TOP = W / 2, TIP - 40
NAIL_CY = NAIL_TOP + NAIL_H / 2


def outline():
    cx = W / 2
    return (f"M{cx - 236},{H + 20} C{cx - 230},{900} {cx - 212},{700} {cx - 208},{TIP + 190} "
            f"C{cx - 206},{TIP + 60} {cx - 120},{TIP} {cx},{TIP} "
            f"C{cx + 120},{TIP} {cx + 206},{TIP + 60} {cx + 208},{TIP + 190} "
            f"C{cx + 212},{700} {cx + 230},{900} {cx + 236},{H + 20} Z")


def nail_bed(transform, skin):
    """The nail as drawn on the finger, in the 222 x 436 box: the bed that every nail shape covers,
    from its free edge to the cuticle."""
    d = ("M42,190 C42,150 70,136 111,136 C152,136 180,150 180,190 L180,346 "
         "C180,402 152,431 111,431 C70,431 42,402 42,346 Z")
    edge = style.mix(skin["nail"], skin["line"], 0.45)
    return (f'<g transform="{transform}">'
            f'<path d="{d}" fill="{skin["nail"]}" stroke="{edge}" stroke-width="8"/>'
            f'<path d="M66,200 C62,260 64,320 72,360" fill="none" stroke="#ffffff" stroke-opacity="0.6" '
            f'stroke-width="14" stroke-linecap="round"/></g>')


def finger_svg(skin):
    d = outline()
    cx = W / 2
    line = skin["line"]
    creases = "".join(
        f'<path d="M{cx - w},{y} Q{cx},{y + 16} {cx + w},{y}" fill="none" stroke="{line}" '
        f'stroke-opacity="0.5" stroke-width="8" stroke-linecap="round"/>'
        for y, w in ((812, 80), (838, 104), (866, 70)))
    nail_tf = (f"translate({style.f(NAIL_CX - NAIL_W / 2)},{NAIL_TOP}) "
               f"scale({style.f(NAIL_W / 222)},{style.f(NAIL_H / 436)})")
    body = [f'<clipPath id="fg"><path d="{d}"/></clipPath>',
            f'<path d="{d}" fill="{skin["shade"]}"/>',
            f'<g clip-path="url(#fg)"><path d="{d}" fill="{skin["fill"]}" transform="translate(-22,-10)"/>',
            f'<path d="M{cx - 150},{H} C{cx - 156},{900} {cx - 150},{760} {cx - 146},{680}" fill="none" '
            f'stroke="#ffffff" stroke-opacity="0.22" stroke-width="34" stroke-linecap="round"/>',
            creases,
            f'<ellipse cx="{cx}" cy="{NAIL_TOP + NAIL_H + 14}" rx="140" ry="20" fill="{skin["shade"]}" '
            f'fill-opacity="0.4"/></g>',
            f'<path d="{d}" fill="none" stroke="{line}" stroke-width="9" stroke-linejoin="round"/>',
            nail_bed(nail_tf, skin)]
    return style.svg(W, H, "".join(body))


def main(out):
    for n, look in hands.CHARACTERS.items():
        style.write(out, f"Fingers/{n}", finger_svg(style.SKIN[look["skin"]]))
    # The finger in each plain skin shade of the hand screen, so the enlarged finger matches the hand.
    for k, skin in enumerate(style.SKIN, 1):
        style.write(out, f"Fingers/SkinShade{k}", finger_svg(skin))
    style.write_text(f"{out}/Fingers/FingerLayout.txt",
                     "# The enlarged finger: its nail box (centre x y from the top-left, width height),\n"
                     "# the box the 222 x 436 nail canvas is scaled into.\n"
                     f"size {W} {H}\nnail {NAIL_CX:.1f} {NAIL_CY:.1f} {NAIL_W:.1f} {NAIL_H:.1f}\n")


if __name__ == "__main__":
    main(sys.argv[1])
