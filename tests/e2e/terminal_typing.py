# SPDX-License-Identifier: MIT
"""Typing at a line in the terminal. Keys typed after Alt+Shift+P (ESC P,
which begins a DCS string as a terminal's answer would) are swallowed for
a second at most, however fast they come. A paste of 500 characters into
the 255 that a line holds rings the bell once, not once for each refused
character, and refused characters typed 300 ms apart ring once each, as
the window's tone of 200 ms would."""

import os
import re
import signal
import sys
import time

from pty_tutor import Tutor

PROGRAM = os.path.realpath(sys.argv[1])
SEQUENCES = re.compile(rb"\x1b\][^\x07\x1b]*(?:\x07|\x1b\\)|\x1b\[[0-9;?]*[ -/]*[@-~]|\x1b[()][0-9A-Z]")


class Run(Tutor):
    def __init__(self):
        super().__init__(PROGRAM, arguments=["--terminal"], configuration=b" 1 \r\n")

    # The bells rung so far: BEL bytes outside the strings that BEL ends.
    def bells(self):
        return SEQUENCES.sub(b"", self.output).count(b"\x07")

    def text(self):
        return SEQUENCES.sub(b"", self.output)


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
run.close(signal.SIGTERM)
print("terminal typing: all runs passed")
