#!/usr/bin/env python3
"""Nine nail shapes, 222 x 436: alpha masks of the nails (and their pictures in the lists), the blank nail
that is painted on (the whole box: the shape comes from the mask), and each shape's gloss, drawn over the
paint: its outline and a highlight."""
import sys

import style

W, H = 222, 436
M = 5  # room for the anti-aliased edge
L, R, CX, TOP = M, W - M, W / 2, M
K = 0.5523  # cubic quarter-circle


def base(left=L, right=R, side=H - 90):
    """Right side down to the cuticle, round base, back up to the left side."""
    return (f"L{right},{side} C{right},{H - 30} {CX + 60},{H - M} {CX},{H - M} "
            f"C{CX - 60},{H - M} {left},{H - 30} {left},{side} Z")


def shape_path(kind):
    r = (R - L) / 2
    if kind == "round":
        y = TOP + r
        return (f"M{L},{H - 90} L{L},{y} C{L},{y - r * K} {CX - r * K},{TOP} {CX},{TOP} "
                f"C{CX + r * K},{TOP} {R},{y - r * K} {R},{y} " + base())
    if kind == "oval":
        return (f"M{L},{H - 90} C{L},{320} {L + 4},{270} {L + 12},{205} "
                f"C{L + 22},{80} {CX - 50},{TOP} {CX},{TOP} C{CX + 50},{TOP} {R - 22},{80} {R - 12},{205} "
                f"C{R - 4},{270} {R},{320} {R},{H - 90} " + base())
    if kind == "square":
        c = 14
        return (f"M{L},{H - 90} L{L},{TOP + c} Q{L},{TOP} {L + c},{TOP} L{R - c},{TOP} "
                f"Q{R},{TOP} {R},{TOP + c} " + base())
    if kind == "squoval":
        c = 56
        return (f"M{L},{H - 90} L{L},{TOP + c} C{L},{TOP + c * 0.35} {L + c * 0.35},{TOP} {L + c},{TOP} "
                f"L{R - c},{TOP} C{R - c * 0.35},{TOP} {R},{TOP + c * 0.35} {R},{TOP + c} " + base())
    if kind == "almond":
        return (f"M{L},{H - 90} L{L},{250} C{L},{120} {CX - 40},{TOP} {CX},{TOP} "
                f"C{CX + 40},{TOP} {R},{120} {R},{250} " + base())
    if kind == "stiletto":
        return (f"M{L},{H - 90} L{L},{270} C{L},{150} {CX - 48},{TOP + 66} {CX},{TOP} "
                f"C{CX + 48},{TOP + 66} {R},{150} {R},{270} " + base())
    if kind == "coffin":
        t = 56
        return (f"M{L},{H - 90} L{L},{250} L{CX - t - 4},{TOP + 12} Q{CX - t + 2},{TOP} {CX - t + 14},{TOP} "
                f"L{CX + t - 14},{TOP} Q{CX + t - 2},{TOP} {CX + t + 4},{TOP + 12} L{R},{250} " + base())
    if kind == "lipstick":
        return (f"M{L},{H - 90} L{L},{46} Q{L},{TOP} {L + 36},{TOP + 8} L{R - 22},{118} "
                f"Q{R},{128} {R},{158} " + base())
    if kind == "flare":
        bl, br = L + 34, R - 34
        return (f"M{bl},{H - 90} C{bl},{230} {L},{190} {L},{TOP + 22} Q{L},{TOP} {L + 22},{TOP} "
                f"L{R - 22},{TOP} Q{R},{TOP} {R},{TOP + 22} C{R},{190} {br},{230} {br},{H - 90} "
                f"C{br},{H - 34} {CX + 52},{H - M} {CX},{H - M} C{CX - 52},{H - M} {bl},{H - 34} {bl},{H - 90} Z")
    raise ValueError(kind)


KINDS = ["round", "oval", "square", "squoval", "almond", "stiletto", "coffin", "lipstick", "flare"]


def nail_body(d, tone=style.NAIL_TONE, edge=style.NAIL_EDGE, cid="n"):
    """Opaque nail: fill, lunula and sheen stay inside the outline so the alpha is the shape."""
    return (f'<clipPath id="{cid}"><path d="{d}"/></clipPath>'
            f'<path d="{d}" fill="{tone}"/>'
            f'<g clip-path="url(#{cid})">'
            f'<ellipse cx="{CX}" cy="{H + 6}" rx="78" ry="62" fill="{style.lighter(tone, 0.45)}"/>'
            f'<path d="M40,{H - 120} C34,300 34,170 52,90 C58,70 78,70 76,94 C64,170 62,280 66,{H - 120} '
            f'C66,{H - 100} 42,{H - 100} 40,{H - 120} Z" fill="#ffffff" fill-opacity="0.38"/>'
            f'<path d="{d}" fill="none" stroke="{edge}" stroke-width="10"/></g>')


def blank():
    """The bare nail over the whole box, its half-moon at the base; any shape's mask cuts it."""
    return (f'<rect x="0" y="0" width="{W}" height="{H}" fill="{style.NAIL_TONE}"/>'
            f'<ellipse cx="{CX}" cy="{H + 6}" rx="78" ry="62" fill="{style.lighter(style.NAIL_TONE, 0.45)}"/>')


def gloss(d, cid="g"):
    """Over the paint: a highlight down the left and a shine at the tip, inside the outline, and the
    outline itself (its outer half falls outside the mask)."""
    return (f'<clipPath id="{cid}"><path d="{d}"/></clipPath>'
            f'<g clip-path="url(#{cid})">'
            f'<path d="M36,{H - 110} C30,300 30,170 48,96 C54,74 78,72 76,98 C64,170 62,280 68,{H - 110} '
            f'C68,{H - 88} 38,{H - 88} 36,{H - 110} Z" fill="#ffffff" fill-opacity="0.55"/>'
            f'<ellipse cx="{CX + 44}" cy="110" rx="16" ry="26" fill="#ffffff" fill-opacity="0.45"/>'
            f'<path d="{d}" fill="none" stroke="#9c6458" stroke-opacity="0.9" stroke-width="14"/></g>')


def main(out):
    for i, kind in enumerate(KINDS, 1):
        style.write(out, f"NailShapes/NailShape{i}", style.svg(W, H, nail_body(shape_path(kind))))
        style.write(out, f"NailShapes/NailGloss{i}", style.svg(W, H, gloss(shape_path(kind))))
    style.write(out, "NailShapes/NailBlank", style.svg(W, H, blank()))


if __name__ == "__main__":
    main(sys.argv[1])
