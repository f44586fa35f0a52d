"""One hand shape shared by every hand picture and every wash layer, so they all line up.

The back of a right hand, fingers spread and pointing up, thumb on the left. Finger 0 is the
thumb, 4 the little finger. Angles are in degrees, counter-clockwise positive, 0 pointing up.
"""
import math

import style

W, H = 900, 1080
NAIL_ASPECT = 436 / 222

# name, base centre (between the webs), angle, length base to fingertip, width at base, at tip
FINGERS = [
    ("thumb", (302, 764), 42, 282, 120, 100),
    ("index", (362, 568), 15, 318, 92, 84),
    ("middle", (470, 542), 3, 350, 94, 86),
    ("ring", (576, 558), -10, 326, 90, 82),
    ("little", (678, 612), -24, 258, 80, 72),
]
RING_AT = [0.40, 0.17, 0.17, 0.17, 0.19]  # ring centre as a fraction of the finger's length


def axes(angle):
    a = math.radians(angle)
    return (-math.sin(a), -math.cos(a)), (math.cos(a), -math.sin(a))


def to_pic(finger, x, y):
    """Finger-local (x across to the right, y along from the base) to picture pixels."""
    _, (bx, by), ang, *_ = finger
    (dx, dy), (rx, ry) = axes(ang)
    return (bx + x * rx + y * dx, by + x * ry + y * dy)


def width_at(finger, y):
    _, _, _, length, wb, wt = finger
    t = max(0.0, min(1.0, y / length))
    return wb + (wt - wb) * t


def finger_side(finger, side):
    """Points up one side (side -1 left) or the tip arc, as the outline meets them."""
    _, _, _, length, wb, wt = finger
    r = wt / 2
    left = [(-wb / 2, 0), (-width_at(finger, length * 0.5) / 2 * 1.03, length * 0.5),
            (-wt / 2, length - r)]
    tip = [(-r * math.cos(math.radians(a)), length - r + r * math.sin(math.radians(a)))
           for a in (45, 90, 135)]
    right = [(x * -1, y) for x, y in reversed(left)]
    return [to_pic(finger, x, y) for x, y in left + tip + right]


def outline_points():
    fs = FINGERS
    p = []
    p += [(332, 1130), (336, 1000), (318, 905), (266, 836)]
    p += finger_side(fs[0], 0)[1:-1]
    # the web between thumb and index is one soft curve, not a notch
    p += [(348, 718), (362, 702), (346, 652)]
    for i in range(1, 5):
        pts = finger_side(fs[i], 0)
        if i == 1:
            pts = pts[1:]
        elif i == 4:
            # the little finger's outer side runs on into the edge of the hand without a corner
            pts = pts[:-1]
        p += pts
        if i < 4:
            a = finger_side(fs[i], 0)[-1]
            b = finger_side(fs[i + 1], 0)[0]
            (dx, dy), _ = axes((fs[i][2] + fs[i + 1][2]) / 2)
            p.append(((a[0] + b[0]) / 2 - dx * 6, (a[1] + b[1]) / 2 - dy * 6))
    p += [(722, 668), (719, 730), (710, 810), (664, 910), (626, 1000), (620, 1130)]
    return p


def outline_path():
    return style.smooth_closed(outline_points(), alpha=0.5)


def outline_polygon():
    return style.flatten(style.closed_segments(outline_points(), alpha=0.5))


def nail_box(k):
    """Centre, size and angle of nail k: its base sits on the finger, its free edge past the tip."""
    f = FINGERS[k]
    length, wt = f[3], f[5]
    w = wt * (0.84 if k == 0 else 0.80)
    h = w * NAIL_ASPECT
    cx, cy = to_pic(f, 0, length - 0.60 * h + h / 2)
    return cx, cy, w, h, f[2]


def ring_box(k):
    f = FINGERS[k]
    y = f[3] * RING_AT[k]
    w = width_at(f, y) * 1.3
    cx, cy = to_pic(f, 0, y)
    return cx, cy, w, w * 0.6, f[2]


def box_transform(box, w0, h0):
    """SVG transform that draws a w0 x h0 picture into the box."""
    cx, cy, w, h, ang = box
    return (f"translate({style.f(cx)},{style.f(cy)}) rotate({style.f(-ang)}) "
            f"translate({style.f(-w / 2)},{style.f(-h / 2)}) scale({style.f(w / w0)},{style.f(h / h0)})")


def layout_text():
    lines = ["# Hand pictures: nail k and ring place k (0 thumb .. 4 little finger).",
             "# centre x y from the top-left, box width height, angle in degrees counter-clockwise, 0 = up",
             f"size {W} {H}"]
    for k in range(5):
        cx, cy, w, h, a = nail_box(k)
        lines.append(f"nail {k} {cx:.1f} {cy:.1f} {w:.1f} {h:.1f} {a:.1f}")
    for k in range(5):
        cx, cy, w, h, a = ring_box(k)
        lines.append(f"ring {k} {cx:.1f} {cy:.1f} {w:.1f} {h:.1f} {a:.1f}")
    return "\n".join(lines) + "\n"
