#!/usr/bin/env python3
"""Splits the page's resource folder in two: what the first screens need, packed with the game and
there when it starts, and the rest, which the page fetches while she plays. The first part also
gets the index of every picture's size and every sound (files.index, which the game's resources
read at start): the game opens no file of the rest before it is used, and a screen that uses one
waits until it has come.

usage: split_resources.py PACK_DIR FIRST_LIST FIRST_DIR REST_DIR

FIRST_LIST has one pattern a line (shell wildcards over paths from PACK_DIR, '#' for a comment):
the first part's, then a line "then" and the patterns whose files of the rest come first, in
their order (rest.order in REST_DIR lists the rest so). Files are hard links where the file system
allows; a file no longer in its part is removed."""
import fnmatch
import os
import shutil
import struct
import sys

INDEX = "files.index"
ORDER = "rest.order"
PICTURES = (".png", ".webp")
SOUNDS = (".ogg", ".wav")


def files(root):
    for folder, _, names in os.walk(root):
        for name in names:
            yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def picture_size(path):
    """A PNG's or a WebP's width and height from its header, or None."""
    with open(path, "rb") as f:
        head = f.read(64)
    if head[:8] == b"\x89PNG\r\n\x1a\n" and head[12:16] == b"IHDR":
        return struct.unpack(">II", head[16:24])
    if head[:4] != b"RIFF" or head[8:12] != b"WEBP":
        return None
    chunk = head[12:16]
    if chunk == b"VP8L" and head[20] == 0x2F:
        bits = int.from_bytes(head[21:25], "little")
        return (bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1
    if chunk == b"VP8X":
        return int.from_bytes(head[24:27], "little") + 1, int.from_bytes(head[27:30], "little") + 1
    if chunk == b"VP8 " and head[23:26] == b"\x9d\x01\x2a":
        return (int.from_bytes(head[26:28], "little") & 0x3FFF, int.from_bytes(head[28:30], "little") & 0x3FFF)
    return None


def place(source, target):
    if os.path.exists(target):
        if os.path.samefile(source, target):
            return
        a, b = os.stat(source), os.stat(target)
        if a.st_size == b.st_size and a.st_mtime_ns <= b.st_mtime_ns:
            return
        os.remove(target)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    try:
        os.link(source, target)
    except OSError:
        shutil.copy2(source, target)


def prune(root, wanted):
    for rel in list(files(root)) if os.path.isdir(root) else []:
        if rel not in wanted:
            os.remove(os.path.join(root, rel))


def main(argv):
    if len(argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    pack, first_list, first, rest = argv
    with open(first_list, encoding="utf-8") as f:
        patterns = [line.split("#")[0].strip() for line in f]
    patterns = [p for p in patterns if p]
    cut = patterns.index("then") if "then" in patterns else len(patterns)
    patterns, order = patterns[:cut], patterns[cut + 1:]
    everything = sorted(files(pack))
    in_first = {rel for rel in everything if any(fnmatch.fnmatchcase(rel, p) for p in patterns)}
    later = [rel for rel in everything if rel not in in_first]
    rank = [next((i for i, p in enumerate(order) if fnmatch.fnmatchcase(rel, p)), len(order)) for rel in later]
    later = [rel for _, rel in sorted(zip(rank, later))]
    lines = []
    for rel in everything:
        if rel.endswith(PICTURES):
            size = picture_size(os.path.join(pack, rel))
            if size and size[0] > 0 and size[1] > 0:
                lines.append(f"picture {size[0]} {size[1]} {rel}")
            else:
                print(f"varnique: {rel} has no size the game would read; left out of the index", file=sys.stderr)
        elif rel.endswith(SOUNDS):
            lines.append(f"sound {rel}")
    for rel in everything:
        place(os.path.join(pack, rel), os.path.join(first if rel in in_first else rest, rel))
    index = "\n".join(lines) + "\n"
    index_path = os.path.join(first, INDEX)
    if not os.path.exists(index_path) or open(index_path, encoding="utf-8").read() != index:
        with open(index_path + ".tmp", "w", encoding="utf-8") as f:
            f.write(index)
        os.replace(index_path + ".tmp", index_path)
    prune(first, in_first | {INDEX})
    os.makedirs(rest, exist_ok=True)
    listing = "".join(rel + "\n" for rel in later)
    order_path = os.path.join(rest, ORDER)
    if not os.path.exists(order_path) or open(order_path, encoding="utf-8").read() != listing:
        with open(order_path, "w", encoding="utf-8") as f:
            f.write(listing)
    prune(rest, set(later) | {ORDER})
    first_bytes = sum(os.path.getsize(os.path.join(pack, r)) for r in in_first)
    all_bytes = sum(os.path.getsize(os.path.join(pack, r)) for r in everything)
    print(f"varnique: the page's first part {len(in_first)} files, {first_bytes} bytes; "
          f"the rest {len(everything) - len(in_first)} files, {all_bytes - first_bytes} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
