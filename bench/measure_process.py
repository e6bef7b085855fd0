#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The whole tutor as a learner runs it, measured from outside.

Runs the real program in a pseudo-terminal (the terminal device) and under
Xvfb (the window device), and beside each, in the same run, a reference
program that idles the way a program should (vi in the terminal, xterm with
cat under Xvfb), so that the ratio holds on a busy machine. Prints one table
with the minimum and the median over the runs.

    bench/measure_process.py build/tablewright-quickstep [--runs 3] [--idle 10]

Figures: start to the first full screen, in the terminal both in a
pseudo-terminal that answers the device attributes, as every terminal does,
and in one that answers nothing (where the tutor waits its longest for the
answers); processor time and wake-ups a second at the menu, in the credits
pause and at a prompt with the cursor blinking, in the window also the X
server's over the same stretch; key to the screen's answer; peak resident
memory, threads and shared libraries mapped; the start of `--help` to its
end; in the window the wake-ups of each blink of the cursor; the real length of the closing screen's last pause (3500
counts); bytes written for one typed character and for a whole screen
(terminal only).

Processor time is the sum of every thread's run time (/proc/PID/task/*/
schedstat, in nanoseconds: /proc/PID/stat counts in ticks of 10 ms, coarser
than a whole idle stretch's few milliseconds); wake-ups are every thread's
context switches (voluntary and not, /proc/PID/task/*/status).
"""

import argparse
import contextlib
import ctypes
import ctypes.util
import fcntl
import os
import re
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


def mapped_libraries(pid):
    """The shared objects the process has mapped, the dynamic loader among
    them, each once."""
    with open(f"/proc/{pid}/maps") as f:
        return {path for path in (line.split()[-1] for line in f if "/" in line)
                if re.search(r"\.so(\.|$)", path)}


HELP_STARTS = 20


def help_start_ms(argv):
    """The median time from starting the program with --help to its end:
    its start alone, the loading of its libraries the most of it."""
    times = []
    for _ in range(HELP_STARTS):
        started = time.monotonic()
        subprocess.run([*argv, "--help"], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=True)
        times.append((time.monotonic() - started) * 1000)
    return statistics.median(times)


# The cursor's phase changes every 267 ms (src/devices/picture/blink.h).
BLINK_CHANGE_SECONDS = 0.267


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


def idle_figures(pids, seconds):
    """Processor share (% of a core) and wake-ups a second of each process
    over one and the same stretch."""
    before = [(run_time_ns(pid), switches(pid)) for pid in pids]
    t0 = time.monotonic()
    time.sleep(seconds)
    after = [(run_time_ns(pid), switches(pid)) for pid in pids]
    span = time.monotonic() - t0
    return [(100.0 * (cpu1 - cpu0) / 1e9 / span, (sw1 - sw0) / span)
            for (cpu0, sw0), (cpu1, sw1) in zip(before, after)]


# A window's idle costs the X server too: every blink of the cursor is a
# picture the server takes in and draws, and it wakes for it as the window
# does. Its figures stand beside the window's, over the same stretch.
X_SERVER = "X server "


def record_idle(figures, place, pids, seconds):
    """The idle figures of a place: the program's, then (in a window) its X
    server's."""
    for prefix, (cpu, wakeups) in zip(("", X_SERVER), idle_figures(pids, seconds)):
        figures[f"{prefix}CPU {place} (%)"] = cpu
        figures[f"{prefix}wake-ups/s {place}"] = wakeups


# --- The pseudo-terminal ----------------------------------------------------------


# What a VT220-class terminal answers of what a program asks at start: its
# primary device attributes (a VT220 with ANSI colour, no sixels) and its
# secondary ones. The tutor asks the cursor's colour, the kitty graphics
# query, the cell size in pixels (CSI 16 t) and the largest sixel picture,
# which such a terminal passes over, and the primary attributes last; it
# takes the answers when they come, and only a first screen that may be
# pixels (not the Monochrome one measured here) waits for them, 100 ms at
# most. vi asks more (the cursor's place, the colours, terminfo
# strings) and waits for none; answering those would need the screen that
# this pseudo-terminal does not keep.
DEVICE_ATTRIBUTES = re.compile(rb"\x1b\[(>?)0?c")
ATTRIBUTES_ANSWER = {b"": b"\x1b[?62;22c", b">": b"\x1b[>1;10;0c"}
LONGEST_QUERY = len(b"\x1b[>0c")


class AttributesAnswers:
    """What the terminal answers to a program's output as it comes, read by
    read: a query split between two reads is answered once it is whole."""

    def __init__(self):
        self.unanswered = b""  # the output's end, which may hold half a query

    def to(self, data):
        output = self.unanswered + data
        answers = b""
        answered = 0
        for query in DEVICE_ATTRIBUTES.finditer(output):
            answers += ATTRIBUTES_ANSWER[query.group(1)]
            answered = query.end()
        self.unanswered = output[max(answered, len(output) - (LONGEST_QUERY - 1)):]
        return answers


class Pty:
    """A pseudo-terminal of 80x25 that answers the device attributes, or
    (silent) answers nothing, as a pseudo-terminal nobody reads."""

    def __init__(self, argv, cwd, answers=True):
        self.answers = AttributesAnswers() if answers else None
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
            if self.answers and (answers := self.answers.to(data)):
                os.write(self.master, answers)
        return True

    def first_output_of(self, text):
        """Waits until the output holds a text: the time of the read that
        completed it."""
        deadline = time.monotonic() + TIMEOUT
        while True:
            output = b""
            for seen, data in self.chunks:
                output += data
                if text in output:
                    return seen
            if time.monotonic() > deadline or not self._read(0.5):
                raise RuntimeError(f"{text!r} did not come")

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


PLACES = ("at the menu", "in a pause", "at a prompt")


def idle_everywhere(figures):
    """A reference program idles alike wherever the tutor would be: its
    figures at a prompt stand for all the places."""
    for prefix in ("", X_SERVER):
        for place in PLACES:
            if f"{prefix}CPU at a prompt (%)" in figures:
                figures[f"{prefix}CPU {place} (%)"] = figures[f"{prefix}CPU at a prompt (%)"]
                figures[f"{prefix}wake-ups/s {place}"] = figures[f"{prefix}wake-ups/s at a prompt"]


START_ANSWERED = "first full screen, terminal answers (ms)"
START_SILENT = "first full screen, silent terminal (ms)"
START_WINDOW = "first full screen, window (ms)"
HELP_START = "--help, start to end (ms)"
LIBRARIES = "shared libraries mapped"
BLINK_WAKEUPS = "wake-ups a blink at a prompt"


@contextlib.contextmanager
def work_folder(configuration=None):
    """A fresh folder to run in, with the tutor's configuration file."""
    work = tempfile.mkdtemp()
    try:
        if configuration:
            with open(os.path.join(work, "TBW-QSTP.CFG"), "wb") as f:
                f.write(configuration)
        yield work
    finally:
        shutil.rmtree(work, ignore_errors=True)


# Both the tutor and vi clear the screen before they draw their first one.
CLEAR_SCREEN = b"\x1b[2J"


def first_screen(pty, figures, row):
    """From starting the process to the last byte of the burst that draws
    its first screen, which takes in the queries at start and any wait for
    their answers however long: the time of that byte, and every byte
    written until then."""
    _, end, _ = pty.burst(pty.first_output_of(CLEAR_SCREEN))
    figures[row] = (end - pty.started) * 1000
    return end, sum(len(data) for seen, data in pty.chunks if seen <= end)


def silent_start(argv, configuration, figures):
    """The first full screen in a pseudo-terminal that answers nothing."""
    with work_folder(configuration) as work:
        pty = Pty(argv, work, answers=False)
        try:
            first_screen(pty, figures, START_SILENT)
        finally:
            pty.close()


TUTOR_IN_TERMINAL = b" 1 \r\n"  # Monochrome


def tutor_in_terminal(program, idle, figures):
    figures[HELP_START] = help_start_ms([program])
    silent_start([program], TUTOR_IN_TERMINAL, figures)
    with work_folder(TUTOR_IN_TERMINAL) as work:
        tutor_in_answering_terminal(program, work, idle, figures)


def tutor_in_answering_terminal(program, work, idle, figures):
    pty = Pty([program], work)
    usage = Usage(pty.process.pid)
    try:
        title_end, figures["bytes for a whole screen"] = first_screen(pty, figures,
                                                                      START_ANSWERED)
        pty.burst(title_end + QUIET)
        usage.look()
        time.sleep(0.5)
        record_idle(figures, "in a pause", [pty.process.pid], min(idle, 5.0))
        pty.burst(time.monotonic())
        time.sleep(0.3)
        record_idle(figures, "at a prompt", [pty.process.pid], idle)
        figures[LIBRARIES] = len(mapped_libraries(pty.process.pid))
        typing_figures(pty, figures)
        usage.look()
        pty.send(b"n\r")
        pty.burst(time.monotonic())
        time.sleep(0.3)
        record_idle(figures, "at the menu", [pty.process.pid], idle)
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


VI = ["vi", "-u", "NONE", "-i", "NONE", "-n", "-N"]


def vi_in_terminal(idle, figures):
    figures[HELP_START] = help_start_ms(VI[:1])
    silent_start(VI, None, figures)
    with work_folder() as work:
        pty = Pty(VI, work)
        usage = Usage(pty.process.pid)
        try:
            _, figures["bytes for a whole screen"] = first_screen(pty, figures, START_ANSWERED)
            record_idle(figures, "at a prompt", [pty.process.pid], idle)
            figures[LIBRARIES] = len(mapped_libraries(pty.process.pid))
            idle_everywhere(figures)
            pty.send(b"i")
            pty.burst(time.monotonic())
            typing_figures(pty, figures)
            usage.look()
            figures["peak memory (MB)"] = usage.peak_kb / 1024
            figures["threads"] = usage.threads
        finally:
            pty.close()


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


# A key's answer is looked for in strips of one size, the whole screen's
# width and the height of the tutor's typed glyphs, the same for the tutor
# and xterm. Each poll fetches its strip with XGetImage, whose time grows
# with the strip's area (far more for a strip of a few hundred rows than for
# this one, and more so on a busy machine); a change is seen only by the
# first poll that ends after it, so a larger strip would add its slower
# fetches to its program's figure and the two would not compare like with
# like.
KEY_STRIP_HEIGHT = TYPED_ROW[1] - TYPED_ROW[0]
# cat's echo shows on xterm's first text row, just under its border.
XTERM_TYPED_ROW = (0, KEY_STRIP_HEIGHT)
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


@contextlib.contextmanager
def on_display(argv, display, cwd=None):
    """A program started on the display in a session of its own, and ended
    on leaving: its process, when it started, and the screen's picture just
    before."""
    env = dict(os.environ, DISPLAY=display.name)
    env.pop("WAYLAND_DISPLAY", None)
    display.focus_follows_pointer()
    black = display.picture()
    started = time.monotonic()
    process = subprocess.Popen(argv, cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               start_new_session=True)
    try:
        yield process, started, black
    finally:
        if process.poll() is None:
            os.killpg(process.pid, signal.SIGTERM)
        process.wait()


def watched_on_display(process, display):
    """Whose idle figures are taken: the program's, then its X server's."""
    return [process.pid, display.server.pid]


def in_window(argv, display, idle, figures, cwd, tutor):
    with on_display(argv, display, cwd) as (process, started, black):
        usage = Usage(process.pid)
        watched = watched_on_display(process, display)
        _, shown, picture = display.change(black)
        figures[START_WINDOW] = (shown - started) * 1000
        usage.look()
        if tutor:
            _, _, picture = display.change(picture, after=shown + QUIET)
            time.sleep(0.5)
            record_idle(figures, "in a pause", watched, min(idle, 5.0))
            display.change(picture)
            time.sleep(0.3)
        record_idle(figures, "at a prompt", watched, idle)
        figures[LIBRARIES] = len(mapped_libraries(process.pid))
        if tutor:
            figures[BLINK_WAKEUPS] = figures["wake-ups/s at a prompt"] * BLINK_CHANGE_SECONDS
        answer = band_answer(display, TYPED_ROW if tutor else XTERM_TYPED_ROW)
        figures["key to screen (ms)"] = median_key_time(answer, display.key, ["x", "BackSpace"])
        usage.look()
        if tutor:
            display.key("n")
            display.key("Return")
            time.sleep(1.0)
            record_idle(figures, "at the menu", watched, idle)
            usage.look()
            figures["3500-count pause (ms)"] = closing_pause(display, usage)
        else:
            idle_everywhere(figures)
        figures["peak memory (MB)"] = usage.peak_kb / 1024
        figures["threads"] = usage.threads


TUTOR_IN_WINDOW = b" 3 \r\n"  # EgaVga


def tutor_in_window(program, display, idle, figures):
    with work_folder(TUTOR_IN_WINDOW) as work:
        in_window([program], display, idle, figures, work, tutor=True)


XTERM = ["xterm", "-geometry", "80x25+0+0", "-e", "cat"]


def xterm_in_window(display, idle, figures):
    in_window(XTERM, display, idle, figures, None, tutor=False)


# --- The table --------------------------------------------------------------------

ROWS = [START_ANSWERED, START_SILENT, START_WINDOW,
        *(f"{prefix}{figure} {place}{unit}" for place in PLACES for prefix in ("", X_SERVER)
          for figure, unit in (("CPU", " (%)"), ("wake-ups/s", ""))),
        BLINK_WAKEUPS, "key to screen (ms)", "peak memory (MB)", "threads", LIBRARIES, HELP_START, "3500-count pause (ms)",
        "bytes for one typed character", "bytes for a whole screen"]


def cell(row, values):
    if not values:
        return "—"
    low, mid = min(values), statistics.median(values)
    if "CPU" in row:
        return f"{low:.3f} / {mid:.3f}"
    if all(float(v).is_integer() for v in values):
        return f"{low:.0f} / {mid:.0f}"
    digits = 2 if mid < 100 else 1
    return f"{low:.{digits}f} / {mid:.{digits}f}"


def load_average():
    """The 1, 5 and 15 minute load averages: other work on the machine."""
    with open("/proc/loadavg") as f:
        return " ".join(f.read().split()[:3])


def machine():
    model = "unknown processor"
    with open("/proc/cpuinfo") as f:
        for line in f:
            if line.startswith("model name"):
                model = line.split(":", 1)[1].strip()
                break
    return f"{time.strftime('%Y-%m-%d')}, {len(os.sched_getaffinity(0))} processors ({model})"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("program")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--idle", type=float, default=10.0, help="seconds of each idle figure")
    parser.add_argument("--only", choices=["terminal", "window"])
    args = parser.parse_args()
    program = os.path.realpath(args.program)
    started, load_at_start = time.monotonic(), load_average()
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
    print(f"{machine()}; load average {load_at_start} at the start, {load_average()} at the end;"
          f" {(time.monotonic() - started) / 60:.1f} minutes")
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
