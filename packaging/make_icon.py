#!/usr/bin/env python3
"""The desktop icon: the logo's polish bottle and sparkles on a rounded candy square.

usage: make_icon.py OUT.svg
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools", "art", "ui"))
import boards  # noqa: E402
import uistyle as st  # noqa: E402


def icon():
    s = 256
    defs = ('<linearGradient id="back" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffd9ee"/>'
            '<stop offset="1" stop-color="#e7b8ff"/></linearGradient>')
    body = (f'<rect x="8" y="8" width="{s - 16}" height="{s - 16}" rx="56" fill="url(#back)" '
            'stroke="#b455e0" stroke-width="8"/>'
            + boards.polish_bottle(128, 214, 120, "#ff5da8")
            + "".join(f'<path d="{st.sparkle_path(x, y, r)}" fill="{c}" stroke="#ffffff" stroke-width="4" '
                      'stroke-linejoin="round"/>'
                      for x, y, r, c in ((58, 66, 24, st.GOLD), (200, 74, 18, st.CANDY["aqua"]),
                                         (206, 186, 14, st.CANDY["pink"]))))
    return st.svg(s, s, body, defs)


if __name__ == "__main__":
    os.makedirs(os.path.dirname(os.path.abspath(sys.argv[1])), exist_ok=True)
    with open(sys.argv[1], "w", encoding="utf-8") as out:
        out.write(icon())
