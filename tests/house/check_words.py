#!/usr/bin/env python3
"""The words a player and a newcomer read agree with the game: every option `--help` names is in
the manual page and in docs/runner.md, the manual page gives every exit status --help gives, and
neither --help, the manual page nor the README says the back key quits on the main menu (it
stays there, as the menu flows play it).

Usage: check_words.py SOURCE_DIR GAME
"""
import pathlib
import re
import subprocess
import sys


def clauses(text):
    """The text's clauses, each on one line, so that a claim is judged within its own clause."""
    return [" ".join(c.split()) for c in re.split(r"[.;:()]", text)]


def main():
    source, game = pathlib.Path(sys.argv[1]), sys.argv[2]
    help_text = subprocess.run([game, "--help"], capture_output=True, text=True, check=True).stdout
    man = (source / "packaging/varnique.6").read_text()
    man_plain = re.sub(r"\\-", "-", man)
    runner = (source / "docs/runner.md").read_text()
    readme = (source / "README.md").read_text()
    faults = []

    options = sorted(set(re.findall(r"--[a-z][a-z-]+", help_text)))
    if len(options) < 3:
        faults.append(f"--help names hardly any option: {help_text!r}")
    for option in options:
        if not re.search(r"^\.B[RI]? *\[? *" + re.escape(option) + r"\b", man_plain, re.M):
            faults.append(f"the manual page does not describe {option}")
        if f"`{option}" not in runner:
            faults.append(f"docs/runner.md does not describe {option}")

    statuses = re.search(r"Exit status:(.*?)(\n\n|\Z)", help_text, re.S)
    if not statuses:
        faults.append("--help gives no exit status")
    else:
        man_statuses = set(re.findall(r"^\.B (\S+)$", man_plain.split(".SH EXIT STATUS", 1)[-1], re.M))
        for status in re.findall(r"(?:^|, )(\d+(?:\+N)?) ", " ".join(statuses.group(1).split())):
            if status not in man_statuses:
                faults.append(f"the manual page's EXIT STATUS lacks {status}")

    for name, text in (("--help", help_text), ("the manual page", man_plain), ("README.md", readme)):
        for clause in clauses(text):
            if "main menu" in clause and "quit" in clause:
                faults.append(f"{name} says the main menu quits: {clause!r}")

    for fault in faults:
        print(f"check_words: {fault}", file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
