#!/usr/bin/env python3
"""Makes the page's resource folder: the baked resources with the compact copies in their place.

usage: compact_pictures.py RES_DIR COMPACT_DIR PACK_DIR [--pngquant PROGRAM] [--cwebp PROGRAM] [--jobs N]

Every picture of RES_DIR gets a compact copy in COMPACT_DIR (beside the compact sounds the sound
tool writes there): quantised by pngquant to at most 256 colours with their alpha, dithered where
that helps (gradients; flat areas and edges stay clean). A picture that would lose too much or
would grow keeps its original bytes. That PNG is then written again as lossless WebP (cwebp, the
colours under transparent pixels kept), the same pixels in about a fifth fewer bytes, and the
WebP is what the page gets where it is the smaller. PACK_DIR then holds every file of RES_DIR, or its compact
copy where COMPACT_DIR has one (a sound's may be Ogg Vorbis in place of its WAV), as hard links
where the file system allows; the browser's pack is made from it. The desktop keeps RES_DIR as it is.

A picture older than its copy (and than this script) is left alone, so a second run costs little.
Without pngquant or cwebp the run stops with how to install them: a page built from the originals would be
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
# The compact formats and the file each stands in for.
STANDS_IN = {".ogg": ".wav", ".webp": ".png"}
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


def webp(cwebp, png):
    """Writes png's lossless WebP beside it where that is smaller (else none); returns whether it did."""
    target = png[:-4] + ".webp"
    if newer(target, png):
        return True
    partial = target + ".part"
    argv = [cwebp, "-quiet", "-lossless", "-z", "8", "-exact", "-metadata", "none", png, "-o", partial]
    run = subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, check=False)
    if run.returncode != 0:
        if os.path.exists(partial):
            os.remove(partial)
        raise RuntimeError(f"cwebp failed on {png} ({run.returncode}): {run.stderr.strip()}")
    if os.path.getsize(partial) < os.path.getsize(png):
        os.replace(partial, target)
        return True
    os.remove(partial)
    if os.path.exists(target):
        os.remove(target)
    return False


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
    copies = files(compacted)
    for rel in copies:
        if rel in wanted:
            wanted[rel] = os.path.join(compacted, rel)
    # A copy in another format stands in for the file of the same name (the game looks for either):
    # Ogg Vorbis for a WAV sound, WebP for a PNG picture.
    for rel in copies:
        stem, ext = os.path.splitext(rel)
        if ext in STANDS_IN and stem + STANDS_IN[ext] in wanted:
            del wanted[stem + STANDS_IN[ext]]
            wanted[rel] = os.path.join(compacted, rel)
    for rel in files(out) if os.path.isdir(out) else []:
        if rel not in wanted:
            os.remove(os.path.join(out, rel))
    for rel, source in wanted.items():
        place(source, os.path.join(out, rel))


def main(argv):
    args, pngquant, cwebp, jobs = [], shutil.which("pngquant"), shutil.which("cwebp"), min(8, os.cpu_count() or 2)
    it = iter(argv)
    for a in it:
        if a == "--pngquant":
            pngquant = next(it, None)
        elif a == "--cwebp":
            cwebp = next(it, None)
        elif a == "--jobs":
            jobs = max(1, int(next(it, "1")))
        else:
            args.append(a)
    if len(args) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    if not pngquant or not shutil.which(pngquant) or not cwebp or not shutil.which(cwebp):
        print("varnique: the page's compact pictures need pngquant and cwebp: run tools/install-deps.sh web "
              "(or: apt-get install pngquant webp)", file=sys.stderr)
        return 1
    res, compacted, out = args
    pictures = [rel for rel in files(res) if rel.endswith(".png")]
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        done = list(pool.map(lambda rel: compact(pngquant, os.path.join(res, rel), os.path.join(compacted, rel)),
                             pictures))
        as_webp = sum(pool.map(lambda rel: webp(cwebp, os.path.join(compacted, rel)), pictures))
    made = {k: done.count(k) for k in ("quantised", "kept", "fresh")}
    if made["quantised"] or made["kept"]:
        print(f"varnique: compact pictures: {made['quantised']} quantised, {made['kept']} kept as they were, "
              f"{made['fresh']} up to date; {as_webp} as lossless WebP")
    pack(res, compacted, out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
