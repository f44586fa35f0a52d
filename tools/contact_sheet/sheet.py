#!/usr/bin/env python3
"""Draws one contact sheet per group of baked resources: each picture scaled into a cell, its path under it.

usage: sheet.py RES_DIR OUT_DIR [group ...]"""
import base64
import os
import struct
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from xml.sax.saxutils import escape

# group: (title, resource folders shown on its sheet)
GROUPS = {
    "catalogue": ("Catalogue", ["NailShapes", "Rings", "Backgrounds", "Pattrens", "Gems"]),
    "characters": ("Characters and hands", ["Characters", "SkinShades", "Fingers"]),
    "handwash": ("Hand wash", ["HandWash"]),
    "ui": ("Screens", ["UI"]),
}

CELL, LABEL, GAP, COLUMNS = 200, 34, 14, 9


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


def collect(res, folders):
    found = []
    for folder in folders:
        root = os.path.join(res, folder)
        for dirpath, _, files in os.walk(root):
            for name in files:
                if name.endswith(".png"):
                    path = os.path.join(dirpath, name)
                    found.append((os.path.relpath(path, res)[:-4], path))
    return sorted(found, key=lambda item: natural_key(item[0]))


def natural_key(text):
    key, num = [], ""
    for ch in text:
        if ch.isdigit():
            num += ch
            continue
        if num:
            key.append((0, int(num), ""))
            num = ""
        key.append((1, 0, ch))
    if num:
        key.append((0, int(num), ""))
    return key


def data_uri(path):
    # Embedded, because the renderer refuses to load files from outside the sheet's own folder.
    with open(path, "rb") as f:
        return "data:image/png;base64," + base64.b64encode(f.read()).decode("ascii")


def checker(x, y, w, h):
    """A mid-grey checkerboard behind each picture, so white, dark and transparent parts all show."""
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="url(#check)" rx="10"/>'
            f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="none" stroke="#d8cde6" stroke-width="2" rx="10"/>')


def sheet_svg(title, items):
    rows = max(1, (len(items) + COLUMNS - 1) // COLUMNS)
    head = 80
    width = GAP + COLUMNS * (CELL + GAP)
    height = head + rows * (CELL + LABEL + GAP) + GAP
    parts = [f'<rect width="{width}" height="{height}" fill="#f7f3fb"/>',
             f'<text x="{GAP}" y="54" font-family="Comic Neue" font-weight="bold" font-size="40" fill="#4a2d5c">'
             f'{escape(title)} — {len(items)} pictures</text>']
    for i, (name, path) in enumerate(items):
        col, row = i % COLUMNS, i // COLUMNS
        x = GAP + col * (CELL + GAP)
        y = head + row * (CELL + LABEL + GAP)
        parts.append(checker(x, y, CELL, CELL))
        size = png_size(path)
        if size:
            w, h = size
            k = min((CELL - 16) / w, (CELL - 16) / h, 1.0)
            dw, dh = w * k, h * k
            href = data_uri(path)
            parts.append(f'<image x="{x + (CELL - dw) / 2:.1f}" y="{y + (CELL - dh) / 2:.1f}" width="{dw:.1f}" '
                         f'height="{dh:.1f}" xlink:href="{escape(href)}" preserveAspectRatio="xMidYMid meet"/>')
            label2 = f"{w}x{h}"
        else:
            parts.append(f'<text x="{x + CELL / 2}" y="{y + CELL / 2}" text-anchor="middle" font-size="20" fill="#d0304a">not a PNG</text>')
            label2 = "?"
        font = 15 if len(name) <= 24 else max(10, int(15 * 24 / len(name)))
        parts.append(f'<text x="{x + CELL / 2}" y="{y + CELL + 17}" text-anchor="middle" font-family="Comic Neue" '
                     f'font-weight="bold" font-size="{font}" fill="#3a2448">{escape(name)}</text>'
                     f'<text x="{x + CELL / 2}" y="{y + CELL + 31}" text-anchor="middle" font-family="Comic Neue" '
                     f'font-size="12" fill="#8a7898">{label2}</text>')
    defs = ('<pattern id="check" width="20" height="20" patternUnits="userSpaceOnUse">'
            '<rect width="20" height="20" fill="#d6cfe0"/><rect width="10" height="10" fill="#c3b9d1"/>'
            '<rect x="10" y="10" width="10" height="10" fill="#c3b9d1"/></pattern>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            f'width="{width}" height="{height}"><defs>{defs}</defs>{"".join(parts)}</svg>\n')


def render(group, res, out):
    title, folders = GROUPS[group]
    items = collect(res, folders)
    svg = os.path.join(out, group + ".svg")
    with open(svg, "w", encoding="utf-8") as f:
        f.write(sheet_svg(title, items))
    png = os.path.join(out, group + ".png")
    result = subprocess.run(["rsvg-convert", "--unlimited", "--format=png", "--output", png, svg],
                            capture_output=True, text=True)
    os.remove(svg)
    if result.returncode != 0:
        return f"{group}: {result.stderr.strip()}"
    print(f"contact sheet {png}: {len(items)} pictures")
    return None


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    res, out = sys.argv[1], sys.argv[2]
    groups = sys.argv[3:] or list(GROUPS)
    unknown = [g for g in groups if g not in GROUPS]
    if unknown:
        print("unknown group: " + ", ".join(unknown), file=sys.stderr)
        return 2
    os.makedirs(out, exist_ok=True)
    with ThreadPoolExecutor(max_workers=len(groups)) as pool:
        errors = [e for e in pool.map(lambda g: render(g, res, out), groups) if e]
    for e in errors:
        print("contact sheet " + e, file=sys.stderr)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
