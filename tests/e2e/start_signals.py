# SPDX-License-Identifier: MIT
"""The quit requests (SIGTERM, SIGINT, SIGHUP, SIGQUIT) at every moment of
the start from when the tutor first catches them (before it, the program
has not begun to start), in a pseudo-terminal that never answers the
queries, and in the middle of the give-back at the end. Each run must end with status 0, the
terminal's settings as before, and, where the alternate screen was taken,
the alternate screen left and the cursor shown after it. The queries are
sent only once the alternate screen is on."""

import os
import signal
import sys
import termios
import time

from pty_tutor import Tutor

PROGRAM = os.path.realpath(sys.argv[1])
TAKE = b"\x1b[?1049h"
GIVE_BACK = b"\x1b[?1049l\x1b[?25h"
QUERIES = (b"\x1b_G", b"\x1b[16t", b"\x1b[c")
QUIT_REQUESTS = (signal.SIGTERM, signal.SIGINT, signal.SIGHUP, signal.SIGQUIT)


# A terminal whose name promises pictures: every query is sent.
class Run(Tutor):
    def __init__(self, name):
        super().__init__(PROGRAM, name, arguments=["--terminal"], rows=26)

    def fail(self, why):
        super().fail(f"{why}; output {self.output[-120:]!r}")

    def await_handlers(self):
        deadline = time.monotonic() + 10
        while not self.catches(signal.SIGTERM):
            if time.monotonic() > deadline:
                self.fail("never caught SIGTERM")
            time.sleep(0.0005)

    def catches(self, number):
        try:
            with open(f"/proc/{self.process.pid}/status") as status:
                for line in status:
                    if line.startswith("SigCgt:"):
                        return int(line.split()[1], 16) & (1 << (number - 1)) != 0
        except OSError:
            pass
        return False

    def expect_given_back(self):
        deadline = time.monotonic() + 5
        while self.process.poll() is None:
            if time.monotonic() > deadline:
                self.fail("did not end")
            self.read(0.05)
        self.read(0.2)
        if self.process.returncode != 0:
            self.fail(f"exit status {self.process.returncode}, wanted 0")
        if termios.tcgetattr(self.master) != self.before:
            self.fail("the terminal's settings were not given back")
        taken = self.output.rfind(TAKE)
        first_query = min((self.output.find(q) for q in QUERIES if q in self.output),
                          default=-1)
        if first_query >= 0 and (taken < 0 or first_query < self.output.find(TAKE)):
            self.fail("a query came before the alternate screen")
        if taken >= 0 and self.output.find(GIVE_BACK, taken) < 0:
            self.fail("the alternate screen was not left, or the cursor not shown")
        self.close()


def after_the_catch(number, delay):
    run = Run(f"{signal.Signals(number).name} {delay * 1e6:.0f} us after it is caught")
    run.await_handlers()
    time.sleep(delay)
    run.send(number)
    run.expect_given_back()


def after_the_first_byte(number, delay):
    run = Run(f"{signal.Signals(number).name} {delay * 1000:.0f} ms after the first byte")
    deadline = time.monotonic() + 10
    while not run.output:
        if time.monotonic() > deadline:
            run.fail("wrote nothing")
        run.read(0.001)
    time.sleep(delay)
    run.send(number)
    run.expect_given_back()


def during_the_give_back(number, gap):
    run = Run(f"SIGTERM, then {signal.Signals(number).name} {gap * 1e6:.0f} us later")
    deadline = time.monotonic() + 10
    while b"Choose" not in run.output and b"Tablewright" not in run.output:
        if time.monotonic() > deadline:
            run.fail("the first screen never came")
        run.read(0.05)
    run.send(signal.SIGTERM)
    time.sleep(gap)
    run.send(number)
    run.expect_given_back()


for quit_request in QUIT_REQUESTS:
    for delay in (0, 0.0005, 0.001, 0.002):
        after_the_catch(quit_request, delay)
    # The queries wait 100 ms for answers that never come.
    for delay in (0, 0.002, 0.005, 0.01, 0.02, 0.035, 0.05, 0.075, 0.1, 0.15, 0.3):
        after_the_first_byte(quit_request, delay)
    for gap in (0, 0.0002, 0.0005, 0.001, 0.002, 0.005):
        during_the_give_back(quit_request, gap)
print("start signals: all runs passed")
