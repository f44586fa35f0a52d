#!/usr/bin/env python3
"""Writes the page's own files beside the linked game: index.html (with the sizes of the files it
loads, for its progress bar, and the listing of varnique-more.data), varnique-more.data with the
resources the game gets after it has started (REST_FOLDER, in the order of its rest.order), the web app manifest and its icons from the game's desktop icon, the
service worker that keeps this build's files for offline play, and a gzip copy of every file a
server may send compressed.

Usage: page_files.py OUT_FOLDER PAGE_SOURCES REST_FOLDER   (PAGE_SOURCES: app/web, with index.html and sw.js)
"""
import gzip
import hashlib
import json
import os
import subprocess
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "..", "packaging"))
import make_icon  # noqa: E402

NAME = "Varnique"
COLOUR = "#fcedf5"
DESCRIPTION = ("A nail salon for young children: wash a hand, paint the nails, add rings and a background, "
               "and take a photo.")
LOADED = ["varnique.js", "varnique.wasm", "varnique.data"]
MORE = "varnique-more.data"
COMPRESSED = (".html", ".js", ".wasm", ".data", ".webmanifest")


def write_if_changed(path, data):
    """Leaves an unchanged file alone, so that its date (and a browser's cached copy) stays."""
    if isinstance(data, str):
        data = data.encode("utf-8")
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    with open(path + ".tmp", "wb") as f:
        f.write(data)
    os.replace(path + ".tmp", path)


def maskable_svg():
    """The icon inside the middle 70%, on its own colours to the edges: launchers cut it to any shape."""
    inner = make_icon.icon().strip()
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">'
            '<defs><linearGradient id="edge" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffd9ee"/>'
            '<stop offset="1" stop-color="#e7b8ff"/></linearGradient></defs>'
            '<rect width="256" height="256" fill="url(#edge)"/>'
            + inner.replace("<svg ", '<svg x="38.4" y="38.4" ', 1).replace('width="256" height="256"',
                                                                          'width="179.2" height="179.2"', 1)
            + "</svg>\n")


def render(svg_text, size, path):
    png = subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-f", "png"],
                         input=svg_text.encode("utf-8"), capture_output=True, check=True).stdout
    write_if_changed(path, png)


def pack_rest(rest, path):
    """The rest's files one after the other; returns their [path, bytes] in that order."""
    with open(os.path.join(rest, "rest.order"), encoding="utf-8") as f:
        names = [line.strip() for line in f if line.strip()]
    listing, parts = [], []
    for name in names:
        with open(os.path.join(rest, name), "rb") as f:
            parts.append(f.read())
        listing.append([name, len(parts[-1])])
    write_if_changed(path, b"".join(parts))
    return listing


def main():
    out, sources, rest = sys.argv[1], sys.argv[2], sys.argv[3]
    listing = pack_rest(rest, os.path.join(out, MORE))
    icons = [("icon-192.png", 192, "any", make_icon.icon()), ("icon-512.png", 512, "any", make_icon.icon()),
             ("icon-maskable-192.png", 192, "maskable", maskable_svg()),
             ("icon-maskable-512.png", 512, "maskable", maskable_svg())]
    for name, size, _, svg_text in icons:
        render(svg_text, size, os.path.join(out, name))
    render(make_icon.icon(), 180, os.path.join(out, "apple-touch-icon.png"))
    manifest = {
        "name": NAME, "short_name": NAME, "description": DESCRIPTION, "lang": "en",
        "start_url": "./", "scope": "./", "display": "fullscreen", "orientation": "landscape",
        "theme_color": COLOUR, "background_color": COLOUR,
        "icons": [{"src": n, "sizes": f"{s}x{s}", "type": "image/png", "purpose": p} for n, s, p, _ in icons],
    }
    write_if_changed(os.path.join(out, "manifest.webmanifest"), json.dumps(manifest, indent=2) + "\n")
    with open(os.path.join(sources, "index.html"), encoding="utf-8") as f:
        page = f.read()
    sizes = {n: os.path.getsize(os.path.join(out, n)) for n in LOADED + [MORE]}
    page = page.replace("/*varnique:sizes*/{}", json.dumps(sizes)).replace(
        "/*varnique:more*/[]", json.dumps(listing, separators=(",", ":"))).replace("@DESCRIPTION@", DESCRIPTION).replace(
        "@BOTTLE@", make_icon.boards.polish_bottle(80, 190, 110, "#ff5da8"))
    write_if_changed(os.path.join(out, "index.html"), page)
    # The worker's name for this build's files: a new build is a new worker, and its own cache.
    kept = ["index.html", "manifest.webmanifest", "apple-touch-icon.png"] + [n for n, *_ in icons] + LOADED + [MORE]
    digest = hashlib.sha256()
    for name in kept:
        with open(os.path.join(out, name), "rb") as f:
            digest.update(name.encode() + b"\0" + hashlib.sha256(f.read()).digest())
    with open(os.path.join(sources, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    worker = worker.replace('"@BUILD@"', json.dumps(digest.hexdigest()[:16])).replace(
        '["@FILES@"]', json.dumps(["./"] + kept))
    write_if_changed(os.path.join(out, "sw.js"), worker)
    for name in kept + ["sw.js"]:
        if not name.endswith(COMPRESSED):
            continue
        path = os.path.join(out, name)
        gz = path + ".gz"
        if os.path.exists(gz) and os.path.getmtime(gz) >= os.path.getmtime(path):
            continue
        with open(path, "rb") as f:
            data = gzip.compress(f.read(), compresslevel=9, mtime=0)
        write_if_changed(gz, data)
        os.utime(gz)  # never older than its file: the server sends no stale copy


if __name__ == "__main__":
    main()
