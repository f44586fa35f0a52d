#!/usr/bin/env python3
"""The game's own costs, measured from outside on the real binary: the CPU of every resting screen over a
minute in a paced window reached by the window's own input, of a continuous drag painting the nail, and
of the still main menu; CPU per frame while painting against the same screen idle; peak resident memory
over a whole round; and the time from launch to the first drawn frame.

    bench/app/app_bench.py GAME [--before OLD_GAME] [--only screens,idle,paint,memory,startup]
                           [--seconds S] [--threads N,...] [--json FILE]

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


def stop(p):
    """Asks the game to quit, and kills it if it has not within five seconds."""
    p.send_signal(signal.SIGTERM)
    try:
        p.wait(5)
    except subprocess.TimeoutExpired:
        p.kill()
        p.wait()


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
    stop(p)
    (c0, t0), (c1, t1), (c2, t2) = marks
    return {"cpu_share_of_a_core": (c1 - c0) / (t1 - t0), "cpu_share_over_a_pulse_period": (c2 - c0) / (t2 - t0)}


# The resting screens, one after the other in one run of the game in a window, each reached by the
# window's own input (synthetic X events) from the one before: runner lines, played as mouse input.
SCREENS = [
    ("consent", []),
    ("main menu", ["tap @GDPRConsent/Dialog/PanelContainer/AgreeButton", "wait 1.1"]),
    ("character selection", ["tap @MainMenuPanel/PlayButton", "wait 0.5"]),
    ("tap her", ["tap @CharacterGrid/3", "wait 0.5"]),
    ("hand wash", ["tap @Stage/Figure3", "wait 0.5"]),
]
WASH_TOOLS = ["@Table/0/soap", "@Table/1/shower", "@Table/2/towel", "@Table/3/cream"]
SCREENS.append(("hand decoration", sum(
    (["tap " + tool, "wait 0.5", "touch 0 down 1073 280", "wait 0.1", "touch 0 move 880 290", "wait 0.1",
      "touch 0 move 700 300", "wait 4.3", "touch 0 up 700 300", "wait 0.5"] for tool in WASH_TOOLS), []) +
    ["tap @NextButton", "wait 0.5"]))
SCREENS.append(("enlarged nail", ["tap @Nails/2/NailContainer", "wait 1.2"]))
# Painting: strokes that alternate two shades, so that every frame of a drag changes pixels.
PAINTING = ["tap @FingerTabs/0", "wait 0.3", "tap @Families/red", "wait 0.3"]
SHADES = ["@red/3", "@red/6"]
NAIL_TOP, NAIL_BOTTOM, NAIL_LEFT, NAIL_RIGHT = 270, 540, 585, 700


def targets_on_the_way(game, folder):
    """Where every tapped object lies at 1280x720 when the runner plays the same lines headless: a
    `dump` before each tap, read back by step. Each screen is let settle first, as the window's are
    while they are measured."""
    lines, taps = [], 0

    def play(steps):
        nonlocal taps
        for line in steps:
            if line.startswith("tap "):
                lines.append("dump t%d" % taps)
                taps += 1
            lines.append(line)

    for _, steps in SCREENS:
        lines.append("wait 2")
        play(steps)
    lines.append("wait 2")
    play(PAINTING)
    lines.append("dump shades")
    path = write_script(folder, "targets.txt", "\n".join(lines) + "\n")
    data = tempfile.mkdtemp(dir=folder)
    out = subprocess.run([game, "--headless", "--data", data, "--script", path], env=game_env(),
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout.decode()
    found, name = {}, None
    for row in out.splitlines():
        if row.startswith("== "):
            name = row[3:]
            found[name] = []
        elif name is not None and row.count(" ") >= 4:
            obj, x, y, w, h = row.rsplit(" ", 4)
            found[name].append((obj, int(x) + int(w) // 2, int(y) + int(h) // 2))
    return found


def centre_of(found, dump, target):
    tail = target[1:]
    for obj, x, y in found.get(dump, []):
        if obj == tail or obj.endswith("/" + tail):
            return x, y
    raise RuntimeError("app_bench: %s is not on the screen (dump %s)" % (target, dump))


class Mouse:
    """The window's mouse through xdotool, one command line a gesture."""

    def __init__(self, display, window):
        self.env = dict(os.environ, DISPLAY=display)
        self.window = window

    def run(self, *words):
        subprocess.run(["xdotool"] + [str(w) for w in words], env=self.env, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def tap(self, x, y):
        self.run("mousemove", "--window", self.window, x, y, "sleep", "0.05", "mousedown", "1", "sleep", "0.05",
                 "mouseup", "1")

    def drag(self, points, seconds):
        # One move a frame at 60 a second, in one process.
        words = ["mousemove", "--window", self.window, points[0][0], points[0][1], "mousedown", "1"]
        step = seconds / max(1, len(points) - 1)
        for x, y in points[1:]:
            words += ["sleep", "%.4f" % step, "mousemove", "--window", self.window, x, y]
        self.run(*(words + ["mouseup", "1"]))


def play_lines(mouse, found, lines, taps):
    for line in lines:
        words = line.split()
        if words[0] == "tap":
            x, y = centre_of(found, "t%d" % taps, words[1])
            taps += 1
            mouse.tap(x, y)
        elif words[0] == "wait":
            time.sleep(float(words[1]))
        elif words[0] == "touch":
            x, y = int(words[3]), int(words[4])
            mouse.run("mousemove", "--window", mouse.window, x, y)
            if words[2] != "move":
                mouse.run("mousedown" if words[2] == "down" else "mouseup", "1")
    return taps


def slices(pid, seconds):
    """CPU of the process in each whole second of the next `seconds`."""
    out, start, last = [], time.monotonic(), proc_cpu(pid)
    for k in range(1, int(seconds) + 1):
        time.sleep(max(0.0, start + k - time.monotonic()))
        now = proc_cpu(pid)
        out.append(now - last)
        last = now
    return out


def window_of(display, pid, timeout=10.0):
    env = dict(os.environ, DISPLAY=display)
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        r = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], env=env,
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        ids = r.stdout.split()
        if ids:
            return ids[-1].decode()
        time.sleep(0.1)
    raise RuntimeError("app_bench: the game's window did not show")


def zigzag(frames):
    out = []
    for i in range(frames):
        phase = i % 40
        y = NAIL_TOP + (phase if phase < 20 else 40 - phase) * (NAIL_BOTTOM - NAIL_TOP) // 20
        x = NAIL_LEFT + (i * 9) % (NAIL_RIGHT - NAIL_LEFT)
        out.append((x, y))
    return out


def measure_screens(game, extra, folder, display, seconds=60.0, strokes=10, threads=None):
    # A fresh data folder: the game opens on the consent, then every screen in turn, each measured for
    # `seconds` from its arrival (its hints and pulses begin with the touch that brought it).
    if not shutil.which("xdotool"):
        sys.stderr.write("app_bench: xdotool is missing (tools/install-deps.sh test)\n")
        return {}
    found = targets_on_the_way(game, folder)
    data = tempfile.mkdtemp(dir=folder)
    env = game_env(display.name)
    if threads is not None:
        env["LP_NUM_THREADS"] = str(threads)
    p = subprocess.Popen([game, "--data", data] + extra, env=env, stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL)
    out = {}
    try:
        mouse = Mouse(display.name, window_of(display.name, p.pid))
        time.sleep(1.0)
        taps = 0
        for name, lines in SCREENS:
            taps = play_lines(mouse, found, lines, taps)
            cpu = slices(p.pid, seconds)
            out[name] = {"cores": sum(cpu) / len(cpu), "busiest_second": max(cpu),
                         "seconds_busy": sum(1 for c in cpu if c > 0.05)}
        # A drag over the nail, one shade a stroke; the taps on the shades count too.
        play_lines(mouse, found, PAINTING, taps)
        shades = [centre_of(found, "shades", s) for s in SHADES]
        start_cpu, start = proc_cpu(p.pid), time.monotonic()
        for k in range(strokes):
            mouse.tap(*shades[k % 2])
            mouse.drag(zigzag(60), 1.0)
        out["painting"] = {"cores": (proc_cpu(p.pid) - start_cpu) / (time.monotonic() - start)}
    finally:
        stop(p)
    return out


def print_screens(results):
    labels = list(results)
    names = [n for n, _ in SCREENS] + ["painting"]
    print("%-22s %s" % ("screen", "  ".join("%-28s" % l for l in labels)))
    for n in names:
        cells = []
        for l in labels:
            f = results[l].get(n)
            if not f:
                cells.append("%-28s" % "-")
            elif "busiest_second" in f:
                cells.append("%-28s" % ("%.3f cores, busiest %.2f" % (f["cores"], f["busiest_second"])))
            else:
                cells.append("%-28s" % ("%.3f cores" % f["cores"]))
        print("%-22s %s" % (n, "  ".join(cells)))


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


MEASURES = {"screens": measure_screens, "idle": measure_idle, "paint": measure_paint, "memory": measure_memory,
            "startup": measure_startup}


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("game")
    ap.add_argument("--before", help="the binary before a change, measured side by side")
    ap.add_argument("--only", default=",".join(MEASURES))
    ap.add_argument("--json", help="write the figures here too")
    ap.add_argument("--seconds", type=float, default=60.0, help="how long each resting screen is measured")
    ap.add_argument("--threads", help="screens: once for each of these LP_NUM_THREADS (the software GL's threads)")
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
                if what == "screens":
                    for threads in (args.threads.split(",") if args.threads else [None]):
                        tag = label if threads is None else "%s LP_NUM_THREADS=%s" % (label, threads)
                        results.setdefault(what, {})[tag] = measure_screens(game, extra, folder, display,
                                                                            args.seconds, threads=threads)
                        print_screens({tag: results[what][tag]})
                        sys.stdout.flush()
                    continue
                figures = MEASURES[what](game, extra, folder, display)
                results.setdefault(what, {})[label] = figures
                print("%-8s %-7s %s" % (what, label, "  ".join(
                    "%s=%s" % (k, "%.3f" % v if isinstance(v, float) else v) for k, v in figures.items())),
                    flush=True)
        if "screens" in results and len(results["screens"]) > 1:
            print_screens(results["screens"])
    results["load_average_after"] = os.getloadavg()
    print("load average %.1f %.1f %.1f before, %.1f %.1f %.1f after, on %d cpus" %
          (tuple(results["load_average"]) + tuple(results["load_average_after"]) + (results["cpus"],)))
    if args.json:
        with open(args.json, "w") as f:
            json.dump(results, f, indent=2)


if __name__ == "__main__":
    main()
