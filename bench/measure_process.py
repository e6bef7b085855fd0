#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The whole tutor as a learner runs it, measured from outside.

Runs the real program in a pseudo-terminal (the terminal device) and under
Xvfb (the window device), and beside each, in the same run, a reference
program that idles the way a program should (vi in the terminal, xterm with
cat under Xvfb), so that the ratio holds on a busy machine. Prints one table
with the minimum and the median over the runs.

    bench/measure_process.py build/tablewright-quickstep [--runs 3] [--idle 10]

Figures: start to the first full screen; processor time and wake-ups a
second at the menu, in the credits pause and at a prompt with the cursor
blinking; key to the screen's answer; peak resident memory and threads; the
real length of the closing screen's last pause (3500 counts); bytes written for one typed
character and for a whole screen (terminal only).

Processor time is the sum of every thread's run time (/proc/PID/task/*/
schedstat, in nanoseconds); wake-ups are every thread's context switches
(voluntary and not, /proc/PID/task/*/status).
"""

import argparse
import ctypes
import ctypes.util
import fcntl
import os
import select
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import time

QUIET = 0.15  # seconds without output or change that end a burst
TIMEOUT = 20.0
KEY_TRIES = 10
SCREEN = (1280, 960)


# --- The process from outside ---------------------------------------------------


def threads(pid):
    return os.listdir(f"/proc/{pid}/task")


def run_time_ns(pid):
    total = 0
    for tid in threads(pid):
        try:
            with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
                total += int(f.read().split()[0])
        except OSError:
            pass
    return total


def switches(pid):
    total = 0
    for tid in threads(pid):
        try:
            with open(f"/proc/{pid}/task/{tid}/status") as f:
                for line in f:
                    if "ctxt_switches" in line:
                        total += int(line.split()[1])
        except OSError:
            pass
    return total


def status_field(pid, name):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(name + ":"):
                return int(line.split()[1])
    return 0


class Usage:
    """Peak memory and threads, read whenever the script looks."""

    def __init__(self, pid):
        self.pid = pid
        self.peak_kb = 0
        self.threads = 0

    def look(self):
        try:
            self.peak_kb = max(self.peak_kb, status_field(self.pid, "VmHWM"))
            self.threads = max(self.threads, status_field(self.pid, "Threads"))
        except OSError:
            pass


def idle_figures(pid, seconds):
    """Processor share (% of a core) and wake-ups a second over a stretch."""
    cpu0, sw0, t0 = run_time_ns(pid), switches(pid), time.monotonic()
    time.sleep(seconds)
    cpu1, sw1, t1 = run_time_ns(pid), switches(pid), time.monotonic()
    span = t1 - t0
    return 100.0 * (cpu1 - cpu0) / 1e9 / span, (sw1 - sw0) / span


# --- The pseudo-terminal ----------------------------------------------------------


class Pty:
    def __init__(self, argv, cwd):
        self.master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env.update(TERM="xterm-256color", LC_ALL="C.UTF-8")
        self.started = time.monotonic()
        self.process = subprocess.Popen(argv, cwd=cwd, stdin=slave, stdout=slave, stderr=slave,
                                        env=env, start_new_session=True, close_fds=True)
        os.close(slave)
        self.chunks = []  # (time, bytes)

    def read_for(self, seconds):
        end = time.monotonic() + seconds
        while (left := end - time.monotonic()) > 0:
            if not self._read(left):
                return False
        return True

    def _read(self, wait):
        ready, _, _ = select.select([self.master], [], [], wait)
        if ready:
            try:
                data = os.read(self.master, 65536)
            except OSError:
                return False
            if not data:
                return False
            self.chunks.append((time.monotonic(), data))
        return True

    def burst(self, since=0.0):
        """Waits for output at or after a moment, then until it falls quiet:
        the time of its first and last bytes and its length."""
        deadline = time.monotonic() + TIMEOUT
        while (start := next((i for i, (t, _) in enumerate(self.chunks) if t >= since),
                             None)) is None:
            if time.monotonic() > deadline or not self._read(0.5):
                raise RuntimeError("no output came")
        while (quiet := time.monotonic() - self.chunks[-1][0]) < QUIET:
            if not self._read(QUIET - quiet):
                break
        part = self.chunks[start:]
        return part[0][0], part[-1][0], sum(len(d) for _, d in part)

    def send(self, data):
        sent = time.monotonic()
        os.write(self.master, data)
        return sent

    def close(self):
        try:
            os.killpg(self.process.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        self.process.wait()
        os.close(self.master)


# --- Xvfb, the screen and the keyboard -----------------------------------------------


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int)]


class Display:
    def __init__(self):
        read, write = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24",
             "-nolisten", "tcp"], pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        while not number.endswith(b"\n"):
            byte = os.read(read, 1)
            if not byte:
                raise RuntimeError("Xvfb did not start")
            number += byte
        os.close(read)
        self.name = ":" + number.decode().strip()
        self.x = ctypes.CDLL(ctypes.util.find_library("X11"))
        self.xtst = ctypes.CDLL(ctypes.util.find_library("Xtst"))
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XGetImage.restype = ctypes.POINTER(XImage)
        self.x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                     ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x.XFree.argtypes = [ctypes.c_void_p]
        self.x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x.XStringToKeysym.restype = ctypes.c_ulong
        self.x.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x.XFlush.argtypes = [ctypes.c_void_p]
        self.x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                ctypes.c_ulong]
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_int, ctypes.c_ulong]
        self.display = self.x.XOpenDisplay(self.name.encode())
        self.root = self.x.XDefaultRootWindow(self.display)
        self.x.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                          ctypes.c_ulong]
        self.xtst.XTestFakeMotionEvent(self.display, -1, 20, 20, 0)

    def focus_follows_pointer(self):
        """No window manager runs: the keys go to the window under the
        pointer, also after a program that took the focus has gone."""
        pointer_root = 1
        self.x.XSetInputFocus(self.display, pointer_root, pointer_root, 0)
        self.x.XSync(self.display, 0)

    def picture(self, rows=None):
        """The screen's pixels, or only those of a band of rows (top and
        bottom y), which is quicker to fetch and so times changes closer."""
        top, bottom = rows if rows else (0, SCREEN[1])
        image = self.x.XGetImage(self.display, self.root, 0, top, SCREEN[0], bottom - top,
                                 0xFFFFFFFF, 2)
        data = ctypes.string_at(image.contents.data,
                                image.contents.bytes_per_line * image.contents.height)
        self.x.XFree(image.contents.data)
        self.x.XFree(image)
        return data

    def change(self, since_picture, after=0.0, rows=None):
        """Polls the screen (or a band of it) until it differs from a picture,
        then until it stays still: the time of the first and of the last
        change seen, and the picture then."""
        deadline = time.monotonic() + TIMEOUT
        before = since_picture
        first = None
        last = None
        while True:
            now = self.picture(rows)
            seen = time.monotonic()
            if now != before:
                if seen >= after:
                    first = first if first is not None else seen
                    last = seen
                before = now
            elif last is not None and seen - last >= QUIET:
                return first, last, now
            if seen > deadline:
                raise RuntimeError("the screen did not change")

    def key(self, name):
        code = self.x.XKeysymToKeycode(self.display, self.x.XStringToKeysym(name.encode()))
        self.xtst.XTestFakeKeyEvent(self.display, code, 1, 0)
        self.xtst.XTestFakeKeyEvent(self.display, code, 0, 0)
        self.x.XSync(self.display, 0)
        return time.monotonic()

    def close(self):
        self.server.terminate()
        self.server.wait()


# --- One run of each --------------------------------------------------------------

# What the terminal sends for the keys named as X names them.
CHAR_KEYS = {"x": b"x", "BackSpace": b"\x7f"}


def median_key_time(answer_of, press, names):
    times = []
    for _ in range(KEY_TRIES):
        for name in names:
            sent = press(name)
            first = answer_of(sent)
            times.append((first - sent) * 1000)
    return statistics.median(times)


def typing_figures(pty, figures):
    """A character typed and taken back again, over and over: how soon the
    terminal gets the answer, and how many bytes a typed character costs."""
    sizes = []

    def answer_and_size(sent):
        first, _, size = pty.burst(sent)
        sizes.append(size)
        return first

    figures["key to screen (ms)"] = median_key_time(
        answer_and_size, lambda name: pty.send(CHAR_KEYS[name]), ["x", "BackSpace"])
    figures["bytes for one typed character"] = statistics.median(sizes[0::2])


def idle_everywhere(figures, cpu, wakeups):
    """A reference program idles alike wherever the tutor would be."""
    for place in ("at the menu", "in a pause", "at a prompt"):
        figures[f"CPU {place} (%)"] = cpu
        figures[f"wake-ups/s {place}"] = wakeups


def tutor_in_terminal(program, idle, figures):
    work = tempfile.mkdtemp()
    with open(os.path.join(work, "TBW-QSTP.CFG"), "wb") as f:
        f.write(b" 1 \r\n")
    pty = Pty([program], work)
    usage = Usage(pty.process.pid)
    try:
        _, title_end, screen_bytes = pty.burst()
        figures["first full screen (ms)"] = (title_end - pty.started) * 1000
        figures["bytes for a whole screen"] = screen_bytes
        pty.burst(title_end + QUIET)
        usage.look()
        time.sleep(0.5)
        figures["CPU in a pause (%)"], figures["wake-ups/s in a pause"] = idle_figures(
            pty.process.pid, min(idle, 5.0))
        pty.burst(time.monotonic())
        time.sleep(0.3)
        figures["CPU at a prompt (%)"], figures["wake-ups/s at a prompt"] = idle_figures(
            pty.process.pid, idle)
        typing_figures(pty, figures)
        usage.look()
        pty.send(b"n\r")
        pty.burst(time.monotonic())
        time.sleep(0.3)
        figures["CPU at the menu (%)"], figures["wake-ups/s at the menu"] = idle_figures(
            pty.process.pid, idle)
        usage.look()
        # The closing screen's three steps come 1500, 1500 and 3500 counts
        # apart; the terminal is given back when the last one has passed.
        changes = [pty.burst(pty.send(b"4"))[0]]
        while len(changes) < 4:
            usage.look()
            changes.append(pty.burst(changes[-1] + QUIET)[0])
        figures["3500-count pause (ms)"] = (changes[3] - changes[2]) * 1000
        figures["peak memory (MB)"] = usage.peak_kb / 1024
        figures["threads"] = usage.threads
    finally:
        pty.close()
        shutil.rmtree(work, ignore_errors=True)


def vi_in_terminal(idle, figures):
    work = tempfile.mkdtemp()
    pty = Pty(["vi", "-u", "NONE", "-i", "NONE", "-n", "-N"], work)
    usage = Usage(pty.process.pid)
    try:
        _, end, size = pty.burst()
        figures["first full screen (ms)"] = (end - pty.started) * 1000
        figures["bytes for a whole screen"] = size
        idle_everywhere(figures, *idle_figures(pty.process.pid, idle))
        pty.send(b"i")
        pty.burst(time.monotonic())
        typing_figures(pty, figures)
        usage.look()
        figures["peak memory (MB)"] = usage.peak_kb / 1024
        figures["threads"] = usage.threads
    finally:
        pty.close()
        shutil.rmtree(work, ignore_errors=True)


def band_answer(display, rows):
    """Answers to keys seen as a change of the rows of the screen (a pair of
    y values, or None for all of it), taken before each key."""
    state = {"before": display.picture(rows)}

    def answer(sent):
        deadline = time.monotonic() + TIMEOUT
        while time.monotonic() < deadline:
            if display.picture(rows) != state["before"]:
                seen = time.monotonic()
                time.sleep(QUIET)
                state["before"] = display.picture(rows)
                return seen
        raise RuntimeError("the screen did not answer the key")

    return answer


# The typed line of the instructions question stands on row 13 of the EgaVga
# screen; the glyphs' rows above the underline cursor show what was typed,
# whatever the cursor's phase.
_ROW = SCREEN[1] / 25
TYPED_ROW = (int(12 * _ROW) + 2, int(12 * _ROW + _ROW * 10 / 14))


# Where cat's echo shows in the reference xterm.
XTERM_ROWS = (0, 400)
# The rows of the closing screen's text and frame (rows 9 to 15).
CLOSING_ROWS = (int(8 * _ROW), int(15 * _ROW))


def closing_pause(display, usage):
    """Ends the run from the menu: the closing screen's changes come 1500,
    1500 and 3500 counts apart, and the last one is the window going."""
    picture = display.picture(CLOSING_ROWS)
    display.key("4")
    changes = []
    while len(changes) < 4:
        usage.look()
        first, _, picture = display.change(picture, rows=CLOSING_ROWS)
        changes.append(first)
    return (changes[3] - changes[2]) * 1000


def in_window(argv, display, idle, figures, cwd, tutor):
    env = dict(os.environ, DISPLAY=display.name)
    env.pop("WAYLAND_DISPLAY", None)
    display.focus_follows_pointer()
    black = display.picture()
    started = time.monotonic()
    process = subprocess.Popen(argv, cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               start_new_session=True)
    usage = Usage(process.pid)
    try:
        _, shown, picture = display.change(black)
        figures["first full screen (ms)"] = (shown - started) * 1000
        usage.look()
        if tutor:
            _, _, picture = display.change(picture, after=shown + QUIET)
            time.sleep(0.5)
            figures["CPU in a pause (%)"], figures["wake-ups/s in a pause"] = idle_figures(
                process.pid, min(idle, 5.0))
            display.change(picture)
            time.sleep(0.3)
        figures["CPU at a prompt (%)"], figures["wake-ups/s at a prompt"] = idle_figures(
            process.pid, idle)
        answer = band_answer(display, TYPED_ROW if tutor else XTERM_ROWS)
        figures["key to screen (ms)"] = median_key_time(answer, display.key, ["x", "BackSpace"])
        usage.look()
        if tutor:
            display.key("n")
            display.key("Return")
            time.sleep(1.0)
            figures["CPU at the menu (%)"], figures["wake-ups/s at the menu"] = idle_figures(
                process.pid, idle)
            usage.look()
            figures["3500-count pause (ms)"] = closing_pause(display, usage)
        else:
            idle_everywhere(figures, figures["CPU at a prompt (%)"],
                            figures["wake-ups/s at a prompt"])
        figures["peak memory (MB)"] = usage.peak_kb / 1024
        figures["threads"] = usage.threads
    finally:
        if process.poll() is None:
            os.killpg(process.pid, signal.SIGTERM)
        process.wait()


def tutor_in_window(program, display, idle, figures):
    work = tempfile.mkdtemp()
    with open(os.path.join(work, "TBW-QSTP.CFG"), "wb") as f:
        f.write(b" 3 \r\n")
    try:
        in_window([program], display, idle, figures, work, tutor=True)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def xterm_in_window(display, idle, figures):
    in_window(["xterm", "-geometry", "80x25+0+0", "-e", "cat"], display, idle, figures, None,
              tutor=False)


# --- The table --------------------------------------------------------------------

ROWS = ["first full screen (ms)", "CPU at the menu (%)", "wake-ups/s at the menu",
        "CPU in a pause (%)", "wake-ups/s in a pause", "CPU at a prompt (%)",
        "wake-ups/s at a prompt", "key to screen (ms)", "peak memory (MB)", "threads",
        "3500-count pause (ms)", "bytes for one typed character", "bytes for a whole screen"]


def cell(row, values):
    if not values:
        return "—"
    low, mid = min(values), statistics.median(values)
    if row.startswith("CPU"):
        return f"{low:.3f} / {mid:.3f}"
    if all(float(v).is_integer() for v in values):
        return f"{low:.0f} / {mid:.0f}"
    digits = 2 if mid < 100 else 1
    return f"{low:.{digits}f} / {mid:.{digits}f}"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("program")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--idle", type=float, default=10.0, help="seconds of each idle figure")
    parser.add_argument("--only", choices=["terminal", "window"])
    args = parser.parse_args()
    program = os.path.realpath(args.program)
    columns = {"tutor, terminal": [], "vi, terminal": [], "tutor, window": [],
               "xterm, window": []}
    for run in range(args.runs):
        print(f"run {run + 1} of {args.runs}", file=sys.stderr)
        if args.only != "window":
            for name, measure in (("tutor, terminal", lambda f: tutor_in_terminal(program, args.idle, f)),
                                  ("vi, terminal", lambda f: vi_in_terminal(args.idle, f))):
                figures = {}
                measure(figures)
                columns[name].append(figures)
        if args.only != "terminal":
            display = Display()
            try:
                for name, measure in (("tutor, window",
                                       lambda f: tutor_in_window(program, display, args.idle, f)),
                                      ("xterm, window", lambda f: xterm_in_window(display, args.idle, f))):
                    figures = {}
                    measure(figures)
                    columns[name].append(figures)
            finally:
                display.close()
    shown = [name for name, runs in columns.items() if runs]
    print(f"min / median over {args.runs} runs; idle figures over {args.idle:g} s "
          f"(a pause over {min(args.idle, 5.0):g} s)")
    print()
    print("| figure | " + " | ".join(shown) + " |")
    print("|---|" + "---|" * len(shown))
    for row in ROWS:
        cells = [cell(row, [f[row] for f in columns[name] if row in f]) for name in shown]
        print(f"| {row} | " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main()
