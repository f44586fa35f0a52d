#!/usr/bin/env python3
"""The game's own costs, measured from outside on the real binary: idle CPU on a still main menu in a
window, CPU per frame while painting against the same screen idle, peak resident memory over a whole
round, and the time from launch to the first drawn frame.

    bench/app/app_bench.py GAME [--before OLD_GAME] [--only idle,paint,memory,startup] [--json FILE]

With --before, every measurement runs both binaries one after the other, so that both see the same
load of a shared machine. Windows are made on a private Xvfb display."""

import argparse
import json
import os
import resource
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
TICKS = os.sysconf("SC_CLK_TCK")


def script_text(name):
    with open(os.path.join(HERE, name)) as f:
        return f.read()


class Display:
    """A private virtual display for the windowed runs."""

    def __enter__(self):
        r, w = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
            pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(w)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(r, 16)
            if not chunk:
                raise RuntimeError("Xvfb did not start")
            number += chunk
        os.close(r)
        self.name = ":" + number.decode().strip()
        return self

    def __exit__(self, *exc):
        self.proc.terminate()
        self.proc.wait()


def game_env(display=None):
    env = dict(os.environ)
    env.pop("WAYLAND_DISPLAY", None)
    env["SDL_AUDIODRIVER"] = "dummy"
    if display:
        env["DISPLAY"] = display
    else:
        env.pop("DISPLAY", None)
    return env


def write_script(folder, name, text):
    path = os.path.join(folder, name)
    with open(path, "w") as f:
        f.write(text)
    return path


def run(cmd, env):
    """Runs to the end; returns (status, CPU seconds of the process and its threads, peak RSS in MB,
    wall seconds)."""
    start = time.monotonic()
    p = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(p.pid, 0)
    wall = time.monotonic() - start
    err = p.stderr.read().decode(errors="replace")
    p.stderr.close()
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        sys.stderr.write("app_bench: %s ended with %d\n%s\n" % (" ".join(cmd), code, err[-2000:]))
    return code, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024.0, wall


def agreed_data_folder(game, folder):
    """A data folder where the consent was given, so that a start goes to the main menu."""
    data = tempfile.mkdtemp(dir=folder)
    script = write_script(folder, "agree.txt", script_text("agree.txt"))
    run([game, "--headless", "--data", data, "--script", script], game_env())
    return data


def proc_cpu(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


# The main menu's invitation to play: rounds of 3 s of beats (the pulse ends its cycle at 3.2 s) and
# 6 s of rest (the tween system's rounds).
PULSE_BEATS_S, PULSE_REST_S = 3.0, 6.0


def measure_idle(game, extra, folder, display, settle=5.0, still=4.0):
    # Still: from the end of the first beats to before the next (the menu shows about 0.4 s after
    # the launch); then on to one whole period of beats and rest, what a menu left alone costs.
    data = agreed_data_folder(game, folder)
    p = subprocess.Popen([game, "--data", data] + extra, env=game_env(display.name),
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    marks = []
    start = time.monotonic()
    for at in (settle, settle + still, settle + PULSE_BEATS_S + PULSE_REST_S):
        time.sleep(max(0.0, start + at - time.monotonic()))
        marks.append((proc_cpu(p.pid), time.monotonic()))
    p.send_signal(signal.SIGTERM)
    try:
        p.wait(5)
    except subprocess.TimeoutExpired:
        p.kill()
        p.wait()
    (c0, t0), (c1, t1), (c2, t2) = marks
    return {"cpu_share_of_a_core": (c1 - c0) / (t1 - t0), "cpu_share_over_a_pulse_period": (c2 - c0) / (t2 - t0)}


PAINT_FRAMES = 600


def drag_lines(frames):
    # A zigzag over the enlarged nail (the middle of a 1280x720 screen, 150 to 470 from the top).
    out = ["touch 0 down 640 170", "frames 1"]
    for i in range(frames - 2):
        phase = i % 80
        y = 170 + (phase if phase < 40 else 80 - phase) * 7.5
        x = 600 + (i * 7) % 80
        out += ["touch 0 move %d %d" % (x, y), "frames 1"]
    out += ["touch 0 up 640 170", "frames 1"]
    return "\n".join(out) + "\n"


def measure_paint(game, extra, folder, display):
    # One run in a window: the nail opened, then idle frames, then as many frames of a finger dragging over it.
    # Each phase ends with a screenshot, whose line on standard error marks the moment; the CPU time
    # of the process is read at each mark.
    text = (script_text("nail_open.txt") + "shot mark0\n" + "frames %d\n" % PAINT_FRAMES + "shot mark1\n" +
            drag_lines(PAINT_FRAMES) + "shot mark2\n")
    path = write_script(folder, "paint.txt", text)
    data, shots = tempfile.mkdtemp(dir=folder), tempfile.mkdtemp(dir=folder)
    p = subprocess.Popen([game, "--data", data, "--script", path, "--shots", shots] + extra,
                         env=game_env(display.name), stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    marks = []
    for line in p.stderr:
        if b"varnique: screenshot" in line:
            marks.append(proc_cpu(p.pid))
    p.wait()
    if len(marks) != 3:
        sys.stderr.write("app_bench: the painting script did not reach its marks\n")
        return {}
    idle = (marks[1] - marks[0]) / PAINT_FRAMES * 1000
    drag = (marks[2] - marks[1]) / PAINT_FRAMES * 1000
    return {"idle_ms_per_frame": idle, "paint_ms_per_frame": drag, "ratio": drag / idle if idle > 0 else None}


def nail_edits(count):
    # Strokes on the open nail, each one an edit.
    out = []
    for i in range(count):
        x = 610 + (i * 13) % 60
        out += ["touch 0 down %d 200" % x, "frames 1", "touch 0 move %d 320" % (x + 10), "frames 1",
                "touch 0 move %d 440" % x, "frames 1", "touch 0 up %d 440" % x, "frames 2"]
    return "\n".join(out) + "\n"


def measure_memory(game, extra, folder, display):
    round_text = script_text("whole_round.txt")
    nail = script_text("nail_open.txt")
    out = {}
    for name, text in {"round": round_text, "edits10": nail + nail_edits(10),
                       "edits100": nail + nail_edits(100)}.items():
        path = write_script(folder, "memory_%s.txt" % name, text)
        data = tempfile.mkdtemp(dir=folder)
        shots = tempfile.mkdtemp(dir=folder)
        _, _, rss, _ = run([game, "--data", data, "--script", path, "--shots", shots] + extra,
                           game_env(display.name))
        out["peak_rss_mb_" + name] = rss
    out["growth_mb_10_to_100_edits"] = out["peak_rss_mb_edits100"] - out["peak_rss_mb_edits10"]
    return out


def notes_first_frame(game):
    with open(game, "rb") as f:
        return b"--note-first-frame" in f.read()


def launch_to_first_frame(cmd, env, note):
    """Runs to the end; returns (milliseconds from the launch to the game's note that its first frame is
    on screen, or None without a note; milliseconds to the process's exit)."""
    r, w = os.pipe()
    if note:
        cmd = cmd + ["--note-first-frame", "/dev/fd/%d" % w]
    with tempfile.TemporaryFile() as err:
        start = time.monotonic()
        p = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=err, pass_fds=(w,))
        os.close(w)
        shown = None
        # The pipe ends when the game does; the note comes while it runs.
        while True:
            chunk = os.read(r, 64)
            if not chunk:
                break
            if shown is None and b"shown" in chunk:
                shown = (time.monotonic() - start) * 1000
        os.close(r)
        _, status, _ = os.wait4(p.pid, 0)
        ended = (time.monotonic() - start) * 1000
        code = os.waitstatus_to_exitcode(status)
        if code != 0 or (note and shown is None):
            err.seek(0)
            sys.stderr.write("app_bench: %s ended with %d%s\n%s\n" % (
                " ".join(cmd), code, "" if shown or not note else " without a first frame",
                err.read().decode(errors="replace")[-2000:]))
    return shown, ended


def measure_startup(game, extra, folder, display, runs=10):
    # The first frame as the game notes it, and the process's exit after a script of one frame (an
    # upper bound that includes the exit: the only figure for a binary that takes no note).
    data = agreed_data_folder(game, folder)
    path = write_script(folder, "first_frame.txt", "frames 1\nquit\n")
    note = notes_first_frame(game)
    shown, ended = [], []
    for _ in range(runs):
        first, end = launch_to_first_frame([game, "--data", data, "--script", path] + extra,
                                           game_env(display.name), note)
        if first is not None:
            shown.append(first)
        ended.append(end)
    out = {}
    if shown:
        out.update({"first_frame_ms": statistics.median(shown), "first_min_ms": min(shown),
                    "first_max_ms": max(shown)})
    out.update({"exit_ms": statistics.median(ended), "exit_min_ms": min(ended), "exit_max_ms": max(ended)})
    return out


def draws_only_changes(game):
    with open(game, "rb") as f:
        return b"--draw-every-frame" in f.read()


MEASURES = {"idle": measure_idle, "paint": measure_paint, "memory": measure_memory, "startup": measure_startup}


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("game")
    ap.add_argument("--before", help="the binary before a change, measured side by side")
    ap.add_argument("--only", default=",".join(MEASURES))
    ap.add_argument("--json", help="write the figures here too")
    args = ap.parse_args()
    if not shutil.which("Xvfb"):
        sys.exit("app_bench: Xvfb is missing (Debian package xvfb)")
    games = [("after", os.path.abspath(args.game))]
    if args.before:
        games = [("before", os.path.abspath(args.before))] + games
    results = {"load_average": os.getloadavg(), "cpus": os.cpu_count()}
    with tempfile.TemporaryDirectory() as folder, Display() as display:
        for what in args.only.split(","):
            for label, game in games:
                extra = []
                # Painting is compared on drawn frames: a binary that skips unchanged frames is asked
                # to draw them all (older ones draw every frame headless by themselves).
                if what == "paint" and draws_only_changes(game):
                    extra = ["--draw-every-frame"]
                figures = MEASURES[what](game, extra, folder, display)
                results.setdefault(what, {})[label] = figures
                print("%-8s %-7s %s" % (what, label, "  ".join(
                    "%s=%s" % (k, "%.3f" % v if isinstance(v, float) else v) for k, v in figures.items())),
                    flush=True)
    results["load_average_after"] = os.getloadavg()
    print("load average %.1f %.1f %.1f before, %.1f %.1f %.1f after, on %d cpus" %
          (tuple(results["load_average"]) + tuple(results["load_average_after"]) + (results["cpus"],)))
    if args.json:
        with open(args.json, "w") as f:
            json.dump(results, f, indent=2)


if __name__ == "__main__":
    main()
