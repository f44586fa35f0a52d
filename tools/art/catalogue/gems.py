#!/usr/bin/env python3
"""Twenty-four gems for the nails, 128 x 128 on a transparent ground."""
import sys

import jewels as j
import style

S = 128
C = S / 2
GEMS = [
    lambda: j.round_gem(C, C, 54, "#ff4d6d"),
    lambda: j.round_gem(C, C, 54, "#4f8dff"),
    lambda: j.round_gem(C, C, 54, "#2fcf8a"),
    lambda: j.round_gem(C, C, 54, "#a461ff"),
    lambda: j.heart_gem(C, C + 2, 54, "#ff7eb8"),
    lambda: j.heart_gem(C, C + 2, 54, "#ff3b5c"),
    lambda: j.star_gem(C, C, 58, "#ffc83d"),
    lambda: j.star_gem(C, C, 58, "#4fd6e8"),
    lambda: j.pearl(C, C, 50, "#fff6f0"),
    lambda: j.pearl(C, C, 50, "#ffd6e6"),
    lambda: j.bow(C, C - 6, 56, "#ff6fae"),
    lambda: j.bow(C, C - 6, 56, "#b48cff"),
    lambda: j.oval_gem(C, C, 56, "#ff9a3c"),
    lambda: j.cut_gem(C, C, 56, "#52d6a8"),
    lambda: j.drop_gem(C, C + 2, 56, "#3fc1ff"),
    lambda: j.marquise(C, C, 58, "#c58bff"),
    lambda: j.trillion(C, C + 6, 58, "#ffe14d"),
    lambda: j.flower(C, C, 56, "#ff8fc7"),
    lambda: j.flower(C, C, 56, "#ffffff", "#ffc83d"),
    lambda: j.heart_gem(C, C + 2, 54, "#ffc83d"),
    lambda: j.princess(C, C, 58, "#cfe9ff"),
    lambda: j.star_gem(C, C, 58, "#ff7eb8"),
    lambda: j.butterfly(C, C + 2, 56, "#6fb6ff"),
    lambda: j.moon(C - 4, C, 52, "#ffd84a"),
]


def main(out):
    for i, draw in enumerate(GEMS, 1):
        style.write(out, f"Gems/Gem{i}", style.svg(S, S, draw()))


if __name__ == "__main__":
    main(sys.argv[1])
