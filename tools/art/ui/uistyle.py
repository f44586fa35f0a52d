"""Shared look of the screens' own art: candy palette, colour helpers, the candy button and file output."""
import math
import os

# The same candy palette as the catalogue art, so screens and items read as one set.
CANDY = {
    "pink": "#ff8fc7", "rose": "#ff5d8f", "coral": "#ff7b6b", "peach": "#ffb38a",
    "lemon": "#ffe066", "mint": "#7ee0b5", "aqua": "#6fd6ea", "sky": "#8cc8ff",
    "lilac": "#c6a4ff", "violet": "#9b6bff", "berry": "#d94f9c", "white": "#ffffff",
    "gold": "#ffc83d", "silver": "#d9dfee", "navy": "#3a3f7a", "teal": "#2bb5a8",
}

# Button faces: saturated enough that a white pictogram stands out on them.
FACE = {
    "green": "#4cc97a", "blue": "#4a9cf0", "orange": "#ff9a3c", "red": "#ff5a6e",
    "purple": "#9a6cf0", "teal": "#21b8b0", "pink": "#ff6fb5", "yellow": "#ffc23a",
    "slate": "#7b8fc2", "magenta": "#d655b8",
}

GOLD = "#ffd23f"
NAIL_PINK = "#ff7eb6"
GEM_BLUE = "#5fd3f5"
SKIN = "#ffd9bf"
INK = "#2a1633"


def hex_rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def rgb_hex(r, g, b):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in (r, g, b))


def mix(a, b, t):
    return rgb_hex(*[x + (y - x) * t for x, y in zip(hex_rgb(a), hex_rgb(b))])


def darker(c, t=0.25):
    return mix(c, INK, t)


def lighter(c, t=0.4):
    return mix(c, "#ffffff", t)


def f(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def star_path(cx, cy, r_out, r_in, points=5, rot=-90.0):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / points)
        pts.append(f"{f(cx + r * math.cos(a))},{f(cy + r * math.sin(a))}")
    return "M" + " L".join(pts) + " Z"


def sparkle_path(cx, cy, r, waist=0.22):
    """Four-point sparkle with curved sides."""
    w = r * waist
    return (f"M{f(cx)},{f(cy - r)} Q{f(cx + w)},{f(cy - w)} {f(cx + r)},{f(cy)} "
            f"Q{f(cx + w)},{f(cy + w)} {f(cx)},{f(cy + r)} Q{f(cx - w)},{f(cy + w)} {f(cx - r)},{f(cy)} "
            f"Q{f(cx - w)},{f(cy - w)} {f(cx)},{f(cy - r)} Z")


def heart_path(cx, cy, s):
    """Heart about 2s wide, centred on (cx, cy)."""
    return (f"M{f(cx)},{f(cy + s * 0.9)} C{f(cx - s * 1.5)},{f(cy - s * 0.1)} {f(cx - s * 0.9)},{f(cy - s * 1.15)} "
            f"{f(cx)},{f(cy - s * 0.45)} C{f(cx + s * 0.9)},{f(cy - s * 1.15)} {f(cx + s * 1.5)},{f(cy - s * 0.1)} "
            f"{f(cx)},{f(cy + s * 0.9)} Z")


def nail_path(cx, cy, w, h):
    """A fingernail seen from above: rounded tip, straight sides, round cuticle end."""
    x0, x1, y0, y1 = cx - w / 2, cx + w / 2, cy - h / 2, cy + h / 2
    r = w / 2
    return (f"M{f(x0)},{f(y0 + r)} A{f(r)},{f(r)} 0 0 1 {f(x1)},{f(y0 + r)} L{f(x1)},{f(y1 - r * 0.6)} "
            f"Q{f(x1)},{f(y1)} {f(cx)},{f(y1)} Q{f(x0)},{f(y1)} {f(x0)},{f(y1 - r * 0.6)} Z")


def gem_shape(cx, cy, s, color):
    """Faceted brilliant seen from the side: a crown and a pointed pavilion, with a highlight."""
    top, girdle, bottom = cy - s * 0.55, cy - s * 0.15, cy + s * 0.75
    w, tw = s, s * 0.55
    d = (f"M{f(cx - tw)},{f(top)} L{f(cx + tw)},{f(top)} L{f(cx + w)},{f(girdle)} L{f(cx)},{f(bottom)} "
         f"L{f(cx - w)},{f(girdle)} Z")
    edge = darker(color, 0.35)
    return (f'<path d="{d}" fill="{color}" stroke="{edge}" stroke-width="{f(s * 0.09)}" stroke-linejoin="round"/>'
            f'<path d="M{f(cx - w)},{f(girdle)} L{f(cx + w)},{f(girdle)} M{f(cx - tw * 0.4)},{f(top)} L{f(cx - w * 0.45)},{f(girdle)} '
            f'L{f(cx)},{f(bottom)} L{f(cx + w * 0.45)},{f(girdle)} L{f(cx + tw * 0.4)},{f(top)}" fill="none" '
            f'stroke="{edge}" stroke-width="{f(s * 0.06)}" stroke-linejoin="round" stroke-opacity="0.6"/>'
            f'<path d="M{f(cx - tw * 0.85)},{f(top + s * 0.06)} L{f(cx - tw * 0.4)},{f(top + s * 0.06)} '
            f'L{f(cx - w * 0.45)},{f(girdle - s * 0.04)} L{f(cx - w * 0.8)},{f(girdle - s * 0.04)} Z" fill="#ffffff" fill-opacity="0.75"/>')


def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            f'width="{w}" height="{h}" viewBox="0 0 {w} {h}"><defs>{defs}</defs>{body}</svg>\n')


def write(out, path, text):
    """Writes OUT/path.svg, leaving an unchanged file alone so the baker skips it."""
    file = os.path.join(out, path + ".svg")
    os.makedirs(os.path.dirname(file), exist_ok=True)
    if os.path.exists(file):
        with open(file, encoding="utf-8") as old:
            if old.read() == text:
                return
    with open(file, "w", encoding="utf-8") as new:
        new.write(text)


def look_filter(look, w, h):
    """Pressed: a little darker. Disabled: nearly grey, lighter and flatter."""
    region = f'filterUnits="userSpaceOnUse" x="0" y="0" width="{w}" height="{h}" color-interpolation-filters="sRGB"'
    if look == "pressed":
        return (f'<filter id="look" {region}><feComponentTransfer>'
                '<feFuncR type="linear" slope="0.84"/><feFuncG type="linear" slope="0.84"/>'
                '<feFuncB type="linear" slope="0.86"/></feComponentTransfer></filter>')
    if look == "disabled":
        return (f'<filter id="look" {region}><feColorMatrix type="saturate" values="0.1"/>'
                '<feComponentTransfer><feFuncR type="linear" slope="0.5" intercept="0.4"/>'
                '<feFuncG type="linear" slope="0.5" intercept="0.4"/><feFuncB type="linear" slope="0.5" intercept="0.43"/>'
                '<feFuncA type="linear" slope="0.85"/></feComponentTransfer></filter>')
    return ""


def with_look(look, w, h, body, defs=""):
    if look == "normal":
        return svg(w, h, body, defs)
    return svg(w, h, f'<g filter="url(#look)">{body}</g>', defs + look_filter(look, w, h))


LOOKS = ("normal", "pressed", "disabled")


def look_path(path, look):
    return path if look == "normal" else f"{path}_{look}"


def candy_button(size, face, icon, shape="round", look="normal", icon_scale=1.0):
    """A candy button: a glossy face on a darker lip; pressed sinks the face onto the lip.

    icon(edge) returns SVG in a local frame of about -50..50 around the face's centre."""
    s = size
    lip = round(s * 0.05)
    sink = lip - 2 if look == "pressed" else 0
    edge = darker(face, 0.3)
    rim = lighter(face, 0.35)
    pad = 5
    fw = s - 2 * pad
    fh = s - 2 * pad - lip
    cx, cy = s / 2, pad + fh / 2 + sink
    if shape == "round":
        def outline(y, inset=0):
            return f'<ellipse cx="{f(cx)}" cy="{f(y)}" rx="{f(fw / 2 - inset)}" ry="{f(fh / 2 - inset)}"'
    else:
        def outline(y, inset=0):
            w, h = fw - 2 * inset, fh - 2 * inset
            return (f'<rect x="{f(cx - w / 2)}" y="{f(y - h / 2)}" width="{f(w)}" height="{f(h)}" '
                    f'rx="{f(fw * 0.27 - inset)}"')
    defs = (f'<clipPath id="face">{outline(cy)}/></clipPath>'
            f'<filter id="drop" filterUnits="userSpaceOnUse" x="0" y="0" width="{s}" height="{s}" '
            f'color-interpolation-filters="sRGB"><feOffset dy="{f(s * 0.022)}" in="SourceAlpha" result="o"/>'
            f'<feFlood flood-color="{darker(face, 0.45)}" flood-opacity="0.45"/><feComposite in2="o" operator="in"/>'
            f'<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>')
    k = (min(fw, fh) * 0.6 / 100) * icon_scale
    body = (f'{outline(pad + fh / 2 + lip)} fill="{edge}"/>'
            f'{outline(cy)} fill="{face}" stroke="{edge}" stroke-width="{f(s * 0.028)}"/>'
            f'<g clip-path="url(#face)">'
            f'<ellipse cx="{f(cx)}" cy="{f(cy + fh * 0.62)}" rx="{f(fw * 0.7)}" ry="{f(fh * 0.45)}" fill="{edge}" fill-opacity="0.18"/>'
            f'<ellipse cx="{f(cx)}" cy="{f(cy - fh * 0.3)}" rx="{f(fw * 0.38)}" ry="{f(fh * 0.17)}" fill="#ffffff" fill-opacity="0.28"/>'
            f'</g>'
            f'{outline(cy, s * 0.045)} fill="none" stroke="{rim}" stroke-width="{f(s * 0.02)}" stroke-opacity="0.55"/>'
            f'<g filter="url(#drop)"><g transform="translate({f(cx)},{f(cy)}) scale({f(k)})">{icon(edge)}</g></g>')
    return with_look(look, s, s, body, defs)


def badge(x, y, r, color, glyph):
    """A small round sign in a corner of a pictogram: white rim, coloured disc, white glyph."""
    return (f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(r + 4)}" fill="#ffffff"/>'
            f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(r)}" fill="{color}"/>'
            f'<g transform="translate({f(x)},{f(y)}) scale({f(r / 20)})">{glyph}</g>')


def stroke_glyph(d, width=7, color="#ffffff"):
    return (f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{width}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')


GLYPH_CROSS = stroke_glyph("M-8,-8 L8,8 M8,-8 L-8,8")
GLYPH_PLUS = stroke_glyph("M-10,0 L10,0 M0,-10 L0,10")
GLYPH_MINUS = stroke_glyph("M-10,0 L10,0")
GLYPH_ARROW = stroke_glyph("M-10,0 L9,0 M2,-8 L10,0 L2,8")
