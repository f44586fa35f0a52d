#!/usr/bin/env python3
"""Bakes every SVG under SRC into a PNG at the same relative path under RES, in parallel,
re-rendering only what changed."""
import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor


def bake(svg, png):
    os.makedirs(os.path.dirname(png), exist_ok=True)
    tmp = png + ".tmp"
    result = subprocess.run(["rsvg-convert", "--format=png", "--output", tmp, svg],
                            capture_output=True, text=True)
    if result.returncode != 0:
        return f"{svg}: {result.stderr.strip()}"
    os.replace(tmp, png)
    return None


def main():
    if len(sys.argv) != 3:
        print("usage: bake.py SRC_DIR RES_DIR", file=sys.stderr)
        return 2
    src, res = sys.argv[1], sys.argv[2]
    jobs = []
    for root, _, files in os.walk(src):
        for name in files:
            if not name.endswith(".svg"):
                continue
            svg = os.path.join(root, name)
            png = os.path.join(res, os.path.relpath(svg, src))[:-4] + ".png"
            if os.path.exists(png) and os.path.getmtime(png) >= os.path.getmtime(svg):
                continue
            jobs.append((svg, png))
    with ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        errors = [e for e in pool.map(lambda j: bake(*j), jobs) if e]
    for e in errors:
        print("bake: " + e, file=sys.stderr)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
