#!/usr/bin/env python3
"""Makes the page's resource folder: the baked resources with the compact copies in their place.

usage: compact_pictures.py RES_DIR COMPACT_DIR PACK_DIR [--pngquant PROGRAM] [--jobs N]

Every picture of RES_DIR gets a compact copy in COMPACT_DIR (beside the compact sounds the sound
tool writes there): quantised by pngquant to at most 256 colours with their alpha, dithered where
that helps (gradients; flat areas and edges stay clean). A picture that would lose too much or
would grow keeps its original bytes. PACK_DIR then holds every file of RES_DIR, or its compact
copy where COMPACT_DIR has one, as hard links where the file system allows; the browser's pack is
made from it. The desktop keeps RES_DIR as it is.

A picture older than its copy (and than this script) is left alone, so a second run costs little.
Without pngquant the run stops with how to install it: a page built from the originals would be
twice the download and would look like success."""
import concurrent.futures
import os
import shutil
import subprocess
import sys

# pngquant's quality scale (0 to 100): below the first figure a picture keeps its original bytes,
# the second asks for the best the palette can do.
QUALITY = "70-100"
# pngquant's exit codes for "not good enough" and "would be larger than the original".
KEPT_AS_IS = (98, 99)
# What the page never loads: the art's sources.
LEFT_OUT = (".svg",)


def newer(target, source):
    """Whether target was made after source changed and after this script's rules did."""
    try:
        made = os.stat(target).st_mtime_ns
        return made >= os.stat(source).st_mtime_ns and made >= os.stat(__file__).st_mtime_ns
    except OSError:
        return False


def compact(pngquant, source, target):
    """Writes target from source; returns "quantised", "kept" or "fresh" (already up to date)."""
    if newer(target, source):
        return "fresh"
    os.makedirs(os.path.dirname(target), exist_ok=True)
    partial = target + ".part"
    argv = [pngquant, "--quality", QUALITY, "--speed", "1", "--strip", "--skip-if-larger", "--force",
            "--output", partial, "--", source]
    run = subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, check=False)
    if run.returncode == 0:
        os.replace(partial, target)
        return "quantised"
    if os.path.exists(partial):
        os.remove(partial)
    if run.returncode in KEPT_AS_IS:
        shutil.copyfile(source, target)
        return "kept"
    raise RuntimeError(f"pngquant failed on {source} ({run.returncode}): {run.stderr.strip()}")


def files(root):
    out = []
    for folder, _, names in os.walk(root):
        for name in names:
            if not name.endswith(".part"):
                out.append(os.path.relpath(os.path.join(folder, name), root))
    return sorted(out)


def place(source, target):
    """target becomes the same file as source: a hard link, or a copy across file systems."""
    try:
        if os.path.samefile(source, target):
            return
    except OSError:
        pass
    os.makedirs(os.path.dirname(target), exist_ok=True)
    partial = target + ".part"
    if os.path.lexists(partial):
        os.remove(partial)
    try:
        os.link(source, partial)
    except OSError:
        shutil.copy2(source, partial)
    os.replace(partial, target)


def pack(res, compacted, out):
    wanted = {}
    for rel in files(res):
        if not rel.endswith(LEFT_OUT):
            wanted[rel] = os.path.join(res, rel)
    for rel in files(compacted):
        if rel in wanted:
            wanted[rel] = os.path.join(compacted, rel)
    for rel in files(out) if os.path.isdir(out) else []:
        if rel not in wanted:
            os.remove(os.path.join(out, rel))
    for rel, source in wanted.items():
        place(source, os.path.join(out, rel))


def main(argv):
    args, pngquant, jobs = [], shutil.which("pngquant"), min(8, os.cpu_count() or 2)
    it = iter(argv)
    for a in it:
        if a == "--pngquant":
            pngquant = next(it, None)
        elif a == "--jobs":
            jobs = max(1, int(next(it, "1")))
        else:
            args.append(a)
    if len(args) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    if not pngquant or not shutil.which(pngquant):
        print("varnique: the page's compact pictures need pngquant: run tools/install-deps.sh web "
              "(or: apt-get install pngquant)", file=sys.stderr)
        return 1
    res, compacted, out = args
    pictures = [rel for rel in files(res) if rel.endswith(".png")]
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        done = list(pool.map(lambda rel: compact(pngquant, os.path.join(res, rel), os.path.join(compacted, rel)),
                             pictures))
    made = {k: done.count(k) for k in ("quantised", "kept", "fresh")}
    if made["quantised"] or made["kept"]:
        print(f"varnique: compact pictures: {made['quantised']} quantised, {made['kept']} kept as they were, "
              f"{made['fresh']} up to date")
    pack(res, compacted, out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
