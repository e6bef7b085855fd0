# SPDX-License-Identifier: MIT
"""Typing at a line in the terminal. Keys typed after Alt+Shift+P (ESC P,
which begins a DCS string as a terminal's answer would) are swallowed for
a second at most, however fast they come. A paste of 500 characters into
the 255 that a line holds rings the bell once, not once for each refused
character, and refused characters typed 300 ms apart ring once each, as
the window's tone of 200 ms would."""

import fcntl
import os
import re
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time

from pty_output import read_for

PROGRAM = os.path.realpath(sys.argv[1])
SEQUENCES = re.compile(rb"\x1b\][^\x07\x1b]*(?:\x07|\x1b\\)|\x1b\[[0-9;?]*[ -/]*[@-~]|\x1b[()][0-9A-Z]")


class Run:
    def __init__(self):
        self.dir = tempfile.mkdtemp()
        with open(os.path.join(self.dir, "TBW-QSTP.CFG"), "wb") as f:
            f.write(b" 1 \r\n")
        self.master, slave = os.openpty()
        fcntl.ioctl(self.master, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        env = dict(os.environ, TERM="xterm-256color", LC_ALL="C.UTF-8")
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "TMUX", "STY", "TWQ_GRAPHICS"):
            env.pop(name, None)
        self.process = subprocess.Popen(
            [PROGRAM, "--terminal"], cwd=self.dir, env=env, stdin=slave, stdout=slave,
            stderr=slave, start_new_session=True,
            preexec_fn=lambda: fcntl.ioctl(0, termios.TIOCSCTTY, 0))
        os.close(slave)
        self.output = b""

    def fail(self, why):
        self.end()
        sys.exit(f"FAIL: {why}")

    def read(self, seconds):
        self.output += read_for(self.master, seconds)

    # The bells rung so far: BEL bytes outside the strings that BEL ends.
    def bells(self):
        return SEQUENCES.sub(b"", self.output).count(b"\x07")

    def text(self):
        return SEQUENCES.sub(b"", self.output)

    def end(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        os.close(self.master)
        subprocess.run(["rm", "-rf", self.dir], check=False)


run = Run()
deadline = time.monotonic() + 30
while b"INSTRUCTIONS" not in run.text():
    if time.monotonic() > deadline:
        run.fail("the prompt for instructions never came")
    run.read(0.1)
run.read(0.3)
typed_from = len(run.text())
os.write(run.master, b"\x1bP")
for _ in range(20):
    os.write(run.master, b"z")
    run.read(0.15)
run.read(0.5)
shown = run.text()[typed_from:].count(b"z")
if not 5 <= shown < 20:
    run.fail(f"{shown} of 20 keys typed over 3 s after ESC P were shown, not the last 13 or so")
before = run.bells()
os.write(run.master, b"x" * 500)
run.read(1.5)
if run.bells() - before != 1:
    run.fail(f"a paste of 500 characters rang {run.bells() - before} bells, not 1")
for _ in range(5):
    os.write(run.master, b"y")
    run.read(0.3)
if run.bells() - before != 6:
    run.fail(f"5 refused characters 300 ms apart rang {run.bells() - before - 1} bells, not 5")
run.end()
print("terminal typing: all runs passed")
