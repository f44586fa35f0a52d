#!/usr/bin/env python3
"""Every include between the tree's folders points down the layers, never up or sideways.

Usage: check_includes.py SOURCE_DIR [--graph]
Fails (exit 1) on an include that a folder may not make, naming the file and line; --graph prints
the folder-to-folder include counts instead.
"""
import collections
import pathlib
import re
import sys

# What each folder may include besides itself and the standard library. The engine knows nothing
# of the game; inside each, a folder sees only the folders below it. Wildcards end in '/'.
ALLOWED = {
    "engine/core": set(),
    "engine/gfx": {"engine/core"},
    "engine/audio": {"engine/core"},
    "engine/platform": {"engine/core"},
    "engine/physics": {"engine/core"},
    "engine/render": {"engine/core", "engine/gfx"},
    "engine/ui": {"engine/core", "engine/gfx", "engine/physics", "engine/render"},
    "engine/fx": {"engine/core", "engine/gfx", "engine/render"},
    "engine/sound": {"engine/core", "engine/audio"},
    "engine/backend": {"engine/core", "engine/gfx", "engine/audio", "engine/platform"},
    "game/paint/kernel": set(),
    "game/catalogue": {"engine/"},
    "game/core": {"engine/", "game/catalogue"},
    "game/paint": {"engine/", "game/core", "game/catalogue", "game/paint/kernel"},
    "game/capture": {"engine/", "game/core"},
    "game/fx": {"engine/", "game/core"},
    "game/platform": {"engine/", "game/core"},
    "game/screens": {"engine/", "game/catalogue", "game/core", "game/paint", "game/paint/kernel",
                     "game/capture", "game/fx", "game/platform"},
    "game/scene": {"engine/", "game/"},
    "app": {"engine/", "game/"},
}
# Only the backends and the front doors speak to SDL.
SDL_ALLOWED = ("engine/backend", "app")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def folder_of(path):
    """The folder of ALLOWED that holds `path` (the longest match), or None."""
    best = None
    for name in ALLOWED:
        if path == name or path.startswith(name + "/"):
            if best is None or len(name) > len(best):
                best = name
    return best


def may_include(src, dst):
    if dst == src:
        return True
    for allowed in ALLOWED[src]:
        if allowed.endswith("/") and dst.startswith(allowed):
            return True
        if dst == allowed:
            return True
    return False


def main():
    root = pathlib.Path(sys.argv[1])
    graph = "--graph" in sys.argv[2:]
    counts = collections.Counter()
    faults = []
    for top in ("engine", "game", "app"):
        for path in sorted((root / top).rglob("*")):
            if path.suffix not in (".cpp", ".hpp", ".h"):
                continue
            rel = path.relative_to(root).as_posix()
            src = folder_of(rel)
            if src is None:
                faults.append(f"{rel}: in no known folder; add its folder to {pathlib.Path(__file__).name}")
                continue
            for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                kind, name = m.groups()
                if name.startswith("SDL") and not src.startswith(SDL_ALLOWED):
                    faults.append(f"{rel}:{number}: {src} may not include SDL ({name})")
                if kind != '"':
                    continue
                dst = folder_of(name)
                if dst is None:
                    continue  # a header beside the file
                counts[(src, dst)] += 1
                if not may_include(src, dst):
                    faults.append(f"{rel}:{number}: {src} may not include {dst} ({name})")
    if graph:
        for (src, dst), n in sorted(counts.items()):
            if src != dst:
                print(f"{src} -> {dst} ({n})")
        return 0
    for fault in faults:
        print(fault)
    print(f"{len(faults)} include faults" if faults else "includes point down the layers")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
