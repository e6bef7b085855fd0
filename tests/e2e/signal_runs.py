# SPDX-License-Identifier: MIT
"""The tutor in a pseudo-terminal of its own, sent each signal a parent's
shell may send: at a key wait and while its terminal takes no output (in
a drill too, where the run's line goes to the results log first); and
a FIFO in place of its file, which once blocked its start for ever. After each the terminal's settings must be
the ones it started with, the alternate screen left and the cursor shown;
a quit request ends it with status 0, every other terminating signal with
that signal, and SIGPIPE and SIGXFSZ are ignored."""

import os
import signal
import sys
import termios
import time

from pty_tutor import Tutor

PROGRAM = os.path.realpath(sys.argv[1])
GIVE_BACK = b"\x1b[?1049l"


class Run(Tutor):
    def __init__(self, name, configuration=b" 3 \r\n", fifo=False):
        super().__init__(PROGRAM, name, configuration=configuration, fifo=fifo,
                         environment={"COLORTERM": "truecolor"})
        self.results_log = None

    def wait_for_output(self, text):
        deadline = time.monotonic() + 20
        while text not in self.output:
            if time.monotonic() > deadline:
                self.fail(f"{text!r} never came")
            self.read(0.2)

    def ended(self, seconds, reading=True):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if reading:
                self.read(0.1)
            else:
                time.sleep(0.1)
            if self.process.poll() is not None:
                return self.process.returncode
        return None

    # Reading the terminal would let a stalled write go on: a stalled run is
    # read only once it has ended.
    def expect_given_back(self, status, reading=True):
        found = self.ended(5, reading)
        if found is None:
            self.fail("did not end")
        if found != status:
            self.fail(f"exit status {found}, wanted {status}")
        if termios.tcgetattr(self.master) != self.before:
            self.fail("the terminal's settings were not given back")
        self.read(0.3)
        if GIVE_BACK not in self.output:
            self.fail("the alternate screen was not left")
        if GIVE_BACK + b"\x1b[?25h" not in self.output:
            self.fail(f"the cursor was not shown: {self.output[-80:]!r}")
        self.close()

    # The results log is kept for a look once the run's directory is gone.
    def close(self, first=signal.SIGKILL):
        self.stop(first)
        try:
            with open(os.path.join(self.dir, "TBW-QSTP.TSV"), "rb") as f:
                self.results_log = f.read()
        except FileNotFoundError:
            pass
        super().close(first)


def at_a_key_wait(number, status):
    run = Run(f"{signal.Signals(number).name} at a wait")
    run.wait_for_output(b"\x1b[?1049h")
    run.read(1.0)
    run.send(number)
    run.expect_given_back(status)


def while_the_terminal_stalls(number, status):
    run = Run(f"{signal.Signals(number).name} while the terminal takes no output")
    run.wait_for_output(b"\x1b[?1049h")
    run.read(1.0)
    stall(run)
    run.send(number)
    run.expect_given_back(status, reading=False)


def stall(run):
    # Nothing reads the terminal any more; each resize draws the whole
    # screen anew until a write blocks.
    for size in range(40):
        run.resize(30 + size % 2, 100)
        time.sleep(0.02)
    with open(f"/proc/{run.process.pid}/wchan") as wchan:
        where = wchan.read()
    if "poll" in where or "select" in where:
        run.fail(f"not blocked in a write to the terminal but in {where!r}")


def stalled_in_a_drill(number):
    # The keys typed ahead lead through the title to the first problem of
    # a level-1 drill; the run's line of the results log is written before
    # the terminal is given back.
    run = Run(f"{signal.Signals(number).name} in a drill while the terminal takes no output",
              configuration=b" 1 \r\n")
    run.wait_for_output(b"\x1b[?1049h")
    os.write(run.master, b"n\r11\r")
    run.wait_for_output(b"PROBLEM #")
    run.read(1.0)
    stall(run)
    run.send(number)
    run.expect_given_back(0, reading=False)
    # The counts, then the run's start and no learner's name.
    zeros = b"\t0" * 10
    counts = b"\tMonochrome\tquit\t1\t0\t0\t0\t0" + zeros + b"\t"
    line = run.results_log.splitlines()[-1] if run.results_log else b""
    if counts not in line or not line.endswith(b"\t") or len(line.split(b"\t")) != 20:
        sys.exit(f"FAIL ({run.name}): the results log holds {run.results_log!r}")


def a_fifo_for_its_file():
    # A FIFO under the file's name once held the open for ever; now it is
    # refused at once as no file (75), and the run ends by itself.
    run = Run("a FIFO in place of its file", fifo=True)
    run.expect_given_back(75)


def ignored(number):
    run = Run(f"{signal.Signals(number).name} ignored")
    run.wait_for_output(b"\x1b[?1049h")
    run.read(1.0)
    run.send(number)
    if run.ended(1.0) is not None:
        run.fail(f"ended with {run.process.returncode}")
    run.send(signal.SIGTERM)
    run.expect_given_back(0)


for quit_request in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
    at_a_key_wait(quit_request, 0)
    while_the_terminal_stalls(quit_request, 0)
stalled_in_a_drill(signal.SIGTERM)
a_fifo_for_its_file()
for terminating in (signal.SIGUSR1, signal.SIGUSR2, signal.SIGALRM, signal.SIGXCPU,
                    signal.SIGVTALRM, signal.SIGPROF, signal.SIGRTMIN):
    at_a_key_wait(terminating, -terminating)
while_the_terminal_stalls(signal.SIGUSR1, -signal.SIGUSR1)
for ignored_signal in (signal.SIGPIPE, signal.SIGXFSZ):
    ignored(ignored_signal)
print("signals: all runs passed")
