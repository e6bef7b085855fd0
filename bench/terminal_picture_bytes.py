#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""What the tutor sends a terminal that shows pixels while a prompt waits.

Runs the real program in real terminal emulators under Xvfb (xterm -ti
vt340 at 80x26 with 9x18 cells, mlterm and kitty at 80x25), EgaVga from the
configuration file, its output recorded by script(1) with the time of every
write. At the first prompt (the instructions question, the cursor blinking)
it measures for some seconds the bytes a second, the bytes of each change of
the cursor's blink and the terminal emulator's own processor time; then it
types one character and takes the bytes that answer it.

    bench/terminal_picture_bytes.py build/tablewright-quickstep [--seconds 10]
        [--terminals xterm-vt340,mlterm,kitty,kitty-blocks] [--runs 3]

kitty-blocks is kitty with TWQ_GRAPHICS=blocks: block art, whose cursor is
kitty's own, for kitty's processor time beside the pictures'.
"""

import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

PROMPT_AFTER = 12.5  # seconds: the splash's and the credits' pauses, and the start
BURST_GAP = 0.1  # writes closer than this are one change of the screen

TERMINALS = {
    "xterm-vt340": ["xterm", "-ti", "vt340", "-geometry", "80x26", "-fa",
                    "DejaVu Sans Mono:pixelsize=15", "-e"],
    "mlterm": ["mlterm", "-g", "80x25", "--sb=false", "-e"],
    "kitty": ["kitty", "--config", "NONE", "-o", "initial_window_width=80c", "-o",
              "initial_window_height=25c", "-o", "font_size=11", "-o",
              "remember_window_size=no"],
}


def start_display():
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                             "-nolisten", "tcp"], pass_fds=(write,), stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        number += os.read(read, 16)
    os.close(read)
    return xvfb, ":" + number.decode().strip()


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def writes(timing):
    """(seconds since the start, bytes) of each write recorded so far."""
    out, now = [], 0.0
    with open(timing) as f:
        for line in f:
            delay, count = line.split()
            now += float(delay)
            out.append((now, int(count)))
    return out


def bursts(records):
    """The writes grouped into changes of the screen: (start, bytes)."""
    out = []
    for when, count in records:
        if out and when - out[-1][2] < BURST_GAP:
            out[-1] = (out[-1][0], out[-1][1] + count, when)
        else:
            out.append((when, count, when))
    return [(start, count) for start, count, _ in out]


def one_run(program, name, seconds, display):
    work = tempfile.mkdtemp(prefix="twq-picture-bytes-")
    try:
        with open(os.path.join(work, "TBW-QSTP.CFG"), "w") as f:
            f.write(" 3 \r\n")
        env = dict(os.environ, DISPLAY=display, LIBGL_ALWAYS_SOFTWARE="1", LC_ALL="C.UTF-8")
        env.pop("WAYLAND_DISPLAY", None)
        terminal = name.split("-blocks")[0]
        tutor = f"env -u DISPLAY {'TWQ_GRAPHICS=blocks ' if name.endswith('-blocks') else ''}" \
                f"'{os.path.abspath(program)}'"
        command = TERMINALS[terminal] + [
            "script", "-q", "-f", "--log-out", "out.log", "--log-timing", "timing.log", "-c",
            tutor]
        emulator = subprocess.Popen(command, cwd=work, env=env, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL, start_new_session=True)
        time.sleep(PROMPT_AFTER)
        timing = os.path.join(work, "timing.log")
        # The writes are told apart by their place in the log: those that
        # came during the measured seconds, and those after the key.
        first, begin_cpu, begin = len(writes(timing)), cpu_seconds(emulator.pid), time.monotonic()
        time.sleep(seconds)
        records = writes(timing)
        end_cpu, end = cpu_seconds(emulator.pid), time.monotonic()
        inside = records[first:]
        changes = bursts(inside)
        window = subprocess.run(["xdotool", "search", "--pid", str(emulator.pid)], env=env,
                                capture_output=True, text=True).stdout.split()[0]
        before_key = len(writes(timing))
        subprocess.run(["xdotool", "windowfocus", "--sync", window], env=env,
                       stderr=subprocess.DEVNULL)
        subprocess.run(["xdotool", "type", "n"], env=env, check=True)
        time.sleep(1.0)
        typed = bursts(writes(timing)[before_key:])
        os.killpg(emulator.pid, signal.SIGTERM)
        emulator.wait(timeout=10)
        return {
            "rate": sum(c for _, c in inside) / (end - begin),
            "per change": statistics.median(c for _, c in changes) if changes else 0,
            "changes": len(changes) / (end - begin),
            # The largest change after the key: its cell and the cursor's,
            # not a blink that came in the same second.
            "typed": max((c for _, c in typed), default=0),
            "cpu": 100 * (end_cpu - begin_cpu) / (end - begin),
        }
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("--seconds", type=float, default=10.0)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--terminals", default="xterm-vt340,mlterm,kitty,kitty-blocks")
    options = parser.parse_args()
    xvfb, display = start_display()
    try:
        print("| terminal | bytes a second at the prompt | bytes a blink change | "
              "changes a second | bytes for a typed character | the emulator's CPU (%) |")
        print("|---|---|---|---|---|---|")
        for name in options.terminals.split(","):
            runs = [one_run(options.program, name, options.seconds, display)
                    for _ in range(options.runs)]

            def cell(key, digits=0):
                values = sorted(r[key] for r in runs)
                return f"{values[0]:.{digits}f} / {statistics.median(values):.{digits}f}"

            print(f"| {name} | {cell('rate')} | {cell('per change')} | {cell('changes', 2)} | "
                  f"{cell('typed')} | {cell('cpu', 1)} |", flush=True)
    finally:
        xvfb.terminate()
        xvfb.wait()


if __name__ == "__main__":
    sys.exit(main())
