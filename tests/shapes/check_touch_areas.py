#!/usr/bin/env python3
"""Checks the touch areas of every screen a run listed with `dump NAME`, for a child's hands.

    check_touch_areas.py DUMP WIDTH HEIGHT

A screen listed as NAME@WxH (after the runner's `size W H`) is checked at that size instead.

A phone held upright (at most UPRIGHT wide for its height) shows the UPRIGHT_SCREENS and what opens
over them upright, 1080 design units across; there the hand's fingers, their
nails included, span at least MIN_FINGERS and the enlarged nail at least MIN_UPRIGHT_NAIL of the screen's height. Other
screens show the 4:3 layout in a band.

Each control a finger can reach, the nails and fingers of the hand among them, needs a touch area
at least MIN_SIDE design units on its shorter side, stays MIN_BOTTOM units clear of the bottom
edge, overlaps no other control, and lies neither over the enlarged nail (the painting surface)
nor over the hand (the washing hand's rubbing layers; on the decorated hand, its nails' and
fingers' own areas, which no other control may overlap), nor over the enlarged finger, nor over the
photo view's frame, which lies whole on the screen. The enlarged nail is as wide at every shape as on a wide screen, with the
painting surface exactly over it. Placed gems and the washing hand's rubbing layers are not controls; a
veil ("Backdrop") or board ("Backing") takes the touches of what lies under it, which a finger
cannot reach. Prints every fault with its screen, and exits 1 when there is one.
"""

import sys

DESIGN_HEIGHT = 1080
MIN_SIDE = 140
MIN_BOTTOM = 60
# The enlarged nail's width on a 16:9 screen is 229.5 units; narrower screens once gave it 166.
MIN_NAIL_WIDTH = 225
NARROWEST = 4 / 3
UPRIGHT = 0.6
# The screens laid out upright on such a phone, with what opens over them.
UPRIGHT_SCREENS = ("MainMenuPanel", "SelectionScreenPanel", "CharacterTapScreen", "HandWashPanel",
                   "HandDecorationPanel")
# Over an upright screen the grown-ups' dialogs keep the size they have in the 4:3 band, which
# shows 1440 units across the phone's width: their controls are held to what they are there.
BAND_DIALOGS = ("/PrivacyPolicyPanel/", "/RateScript/", "/GrownUpGate/", "/GDPRConsentWithdrawal/")
MIN_FINGERS = 0.35
MIN_UPRIGHT_NAIL = 0.40
# Rounding to whole pixels in the listing, in design units.
SLACK = 1.5


def is_upright(width, height, targets):
    return width / height <= UPRIGHT and any(f"/{root}/" in t[0] for t in targets for root in UPRIGHT_SCREENS)


def design_scale(width, height, upright=False):
    """Design units per pixel: the height holds 1080 of them unless the screen is letterboxed, or
    upright, where the width does."""
    if upright:
        return DESIGN_HEIGHT / width
    if width / height < NARROWEST:
        return DESIGN_HEIGHT * NARROWEST / width
    return DESIGN_HEIGHT / height


def read_screens(text):
    screens, current = [], None
    for line in text.splitlines():
        if line.startswith("== "):
            current = (line[3:].strip(), [])
            screens.append(current)
            continue
        words = line.rsplit(" ", 4)
        if current is None or len(words) != 5:
            continue
        try:
            x, y, w, h = (float(v) for v in words[1:])
        except ValueError:
            continue
        current[1].append((words[0], x, y, w, h))
    return screens


def is_gem(path):
    return "/GemContainer" in path or path.endswith("/Gem")


def is_canvas(path):
    """The enlarged nail: its painting surface and what takes touches on it."""
    return "/PaintNailPanel/" in path and not is_gem(path)


def is_hand_surface(path):
    """The washing hand's rubbing layers."""
    return "/HandWashPanel/" in path and "/Stage/Hand/" in path


def is_enlarged_finger(path):
    return path.endswith("/FingerGroup/Finger")


def is_photo_frame(path):
    return path.endswith("/PhotoFrame")


def is_hand_part(path):
    return "/Nails/" in path or "/Fingers/" in path


def is_blocker(path):
    return path.endswith("/Backdrop") or path.endswith("/Backing")


def inside(inner, outer):
    return (inner[0] >= outer[0] - SLACK and inner[1] >= outer[1] - SLACK
            and inner[0] + inner[2] <= outer[0] + outer[2] + SLACK
            and inner[1] + inner[3] <= outer[1] + outer[3] + SLACK)


def overlap(a, b):
    """The overlap of two rectangles (x, y, w, h) in design units, or None."""
    w = min(a[0] + a[2], b[0] + b[2]) - max(a[0], b[0])
    h = min(a[1] + a[3], b[1] + b[3]) - max(a[1], b[1])
    return (w, h) if w > SLACK and h > SLACK else None


def faults_of(name, targets, width, height):
    upright = is_upright(width, height, targets)
    k = design_scale(width, height, upright)
    screen_w, screen_h = width * k, height * k
    view_h = screen_h if upright else DESIGN_HEIGHT
    band_top = (screen_h - view_h) / 2
    controls, canvas, hand, blockers, frames = [], [], [], [], []
    canvas_paths = []
    # Topmost first: what a veil or board above covers is out of reach.
    for path, x, y, w, h in targets:
        r = (x * k, y * k - band_top, w * k, h * k)
        if any(inside(r, b) for b in blockers):
            continue
        if is_blocker(path):
            blockers.append(r)
        elif is_canvas(path):
            canvas.append(r)
            canvas_paths.append((path, r))
        elif is_hand_surface(path) or is_enlarged_finger(path):
            hand.append(r)
        elif is_photo_frame(path):
            frames.append(r)
        elif not is_gem(path):
            controls.append((path, r))

    faults = []
    nails = [r for path, r in canvas_paths if path.endswith("/PaintNailPanel/NailTouch")]
    for n in nails:
        if n[2] < MIN_NAIL_WIDTH - SLACK:
            faults.append(f"the enlarged nail is {n[2]:.0f} units wide")
        for path, r in canvas_paths:
            if path.endswith("/PaintNailPanel/Canvas") and any(abs(a - b) > SLACK for a, b in zip(r, n)):
                faults.append("the painting surface does not lie over the enlarged nail")
    for f in frames:
        if f[0] < -SLACK or f[1] < -SLACK or f[0] + f[2] > screen_w + SLACK or f[1] + f[3] > view_h + SLACK:
            faults.append("the photo frame is cut off by the screen's edge")
    for path, r in controls:
        side = min(r[2], r[3])
        least = MIN_SIDE
        if upright and any(d in path for d in BAND_DIALOGS):
            least = MIN_SIDE * DESIGN_HEIGHT / (DESIGN_HEIGHT * NARROWEST)
        if side < least - SLACK:
            faults.append(f"{path}: its touch area is {side:.0f} units on its shorter side")
        clear = view_h - (r[1] + r[3])
        if clear < MIN_BOTTOM - SLACK:
            faults.append(f"{path}: {clear:.0f} units from the bottom edge")
        for c in canvas:
            if overlap(r, c):
                faults.append(f"{path}: over the enlarged nail")
        if not is_hand_part(path):
            for h in hand:
                if overlap(r, h):
                    faults.append(f"{path}: over the hand or the finger")
        for f in frames:
            if overlap(r, f):
                faults.append(f"{path}: over the photo frame")
    if upright:
        for n in nails:
            if n[3] < MIN_UPRIGHT_NAIL * view_h - SLACK:
                faults.append(f"the enlarged nail is {n[3] / view_h:.0%} of the screen's height")
        # The fingers with their nails, from the highest nail's tip to the lowest finger's base.
        fingers = [r for path, r in controls if "/Stage/Hand/Fingers/" in path or "/Stage/Hand/Nails/" in path]
        if fingers and not frames:
            span = max(r[1] + r[3] for r in fingers) - min(r[1] for r in fingers)
            if span < MIN_FINGERS * view_h - SLACK:
                faults.append(f"the fingers span {span / view_h:.0%} of the screen's height")
    for i, (pa, ra) in enumerate(controls):
        for pb, rb in controls[i + 1:]:
            o = overlap(ra, rb)
            if o:
                faults.append(f"{pa} and {pb} overlap by {o[0]:.0f} x {o[1]:.0f} units")
    return [f"{width}x{height} {name}: {f}" for f in faults]


def main(argv):
    if len(argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    with open(argv[1], encoding="utf-8") as f:
        screens = read_screens(f.read())
    width, height = int(argv[2]), int(argv[3])
    if not screens:
        print(f"{argv[1]}: no screen was listed", file=sys.stderr)
        return 1
    faults = []
    for name, targets in screens:
        w, h = width, height
        if "@" in name:
            w, h = (int(v) for v in name.rsplit("@", 1)[1].split("x"))
        faults += faults_of(name, targets, w, h)
    for f in faults:
        print(f)
    print(f"{width}x{height}: {len(screens)} screens, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
