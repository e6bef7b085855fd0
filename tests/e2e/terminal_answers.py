# SPDX-License-Identifier: MIT
"""The terminal's answers to the queries at start, in pseudo-terminals that
answer at once, late or never.

A screen that needs no pictures (the adapter question, Monochrome) comes
without waiting for the answers: under strace, no wait for input runs out
between the queries and the screen. The first screen that may be pixels
(EgaVga) waits for them in a terminal that says nothing, no longer than the
answer wait, and not at all in one that answers.

At the end, answers still owed are awaited and taken: none is left in the
shell's input or echoed on its screen, and the cursor's colour they told is
set back (the profile's own where none came), the cursor shown last."""

import codecs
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

from pty_tutor import OUTSIDE, read_for

PROGRAM = os.path.realpath(sys.argv[1])
SEQUENCES = re.compile(
    rb"\x1b[\]_P][^\x07\x1b]*(?:\x07|\x1b\\)|\x1b\[[0-9;?<=>]*[ -/]*[@-~]|\x1b[()][0-9A-Z]|\x1b.")
ATTRIBUTES_QUERY = b"\x1b[c"
ANSWER_WAIT_MS = 100
LEAVE = b"\x1b[?1049l"
# How long the test gives the tutor for what it waits on; reached only when
# it does not come at all.
LIMIT = 20


class Run:
    """The tutor in a pseudo-terminal of 80x25 that answers the device
    attributes at once (answering) or answers nothing, under strace when
    given the log's path. The test keeps the terminal's other side open, so
    that it can read what the shell would find in its input afterwards."""

    def __init__(self, name, adapter, answering=False, strace_log=None):
        self.name = name
        self.answering = answering
        self.dir = tempfile.mkdtemp()
        if adapter:
            with open(os.path.join(self.dir, "TBW-QSTP.CFG"), "wb") as f:
                f.write(f" {adapter} \r\n".encode())
        self.master, self.slave = os.openpty()
        fcntl.ioctl(self.master, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        env = dict(os.environ, TERM="xterm-256color", LC_ALL="C.UTF-8")
        for variable in OUTSIDE:
            env.pop(variable, None)
        argv = [PROGRAM, "--terminal"]
        if strace_log:
            # A traced process cannot look for leaks at its end.
            argv = ["strace", "-o", strace_log, "-s", "1000000",
                    "-e", "trace=write,poll,ppoll,select,pselect6",
                    "-E", "ASAN_OPTIONS=detect_leaks=0", "--"] + argv
        self.process = subprocess.Popen(
            argv, cwd=self.dir, env=env, stdin=self.slave, stdout=self.slave,
            stderr=self.slave, start_new_session=True,
            preexec_fn=lambda: fcntl.ioctl(0, termios.TIOCSCTTY, 0))
        self.output = b""
        self.answered = 0

    def fail(self, why):
        self.end()
        sys.exit(f"FAIL ({self.name}): {why}; output {self.output[-200:]!r}")

    def read(self, seconds):
        self.output += read_for(self.master, seconds)
        if self.answering and self.output.count(ATTRIBUTES_QUERY) > self.answered:
            self.answered += 1
            os.write(self.master, b"\x1b[?62;22c")

    def wait_for(self, what, condition):
        deadline = time.monotonic() + LIMIT
        while not condition():
            if time.monotonic() > deadline:
                self.fail(f"waited {LIMIT} s for {what}")
            self.read(0.01)

    def first_screen(self):
        """Waits until something beyond the black terminal is on the screen."""
        self.wait_for("the first screen", lambda: shows_text(after_queries(self.output)))

    def tutor_pid(self):
        """The tutor's process: the one started, or strace's child."""
        path = f"/proc/{self.process.pid}/task/{self.process.pid}/children"
        if not os.path.exists(path) or self.process.args[0] != "strace":
            return self.process.pid
        with open(path) as f:
            children = f.read().split()
        return int(children[0]) if children else self.process.pid

    def quit(self):
        os.kill(self.tutor_pid(), signal.SIGTERM)

    def await_end(self):
        self.wait_for("the tutor to end after SIGTERM", lambda: self.process.poll() is not None)
        self.read(0.1)
        if self.process.returncode != 0:
            self.fail(f"exit status {self.process.returncode}")

    def left_in_input(self):
        """What the shell would read next: the terminal's input queue, read
        without waiting for a line's end."""
        settings = termios.tcgetattr(self.slave)
        settings[3] &= ~termios.ICANON
        settings[6][termios.VMIN] = 0
        settings[6][termios.VTIME] = 0
        termios.tcsetattr(self.slave, termios.TCSANOW, settings)
        try:
            return os.read(self.slave, 4096)
        except BlockingIOError:
            return b""

    def end(self):
        if self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGKILL)
            self.process.wait()
        os.close(self.master)
        os.close(self.slave)
        subprocess.run(["rm", "-rf", self.dir], check=False)


def after_queries(output):
    return output.split(ATTRIBUTES_QUERY, 1)[1] if ATTRIBUTES_QUERY in output else b""


def shows_text(output):
    return re.search(rb"[^ \r\n]", SEQUENCES.sub(b"", output)) is not None


# --- The start, under strace -----------------------------------------------------

WRITE = re.compile(r'^write\(1, "(.*)", \d+\)')
WAIT = re.compile(r"^(?:poll|ppoll|select|pselect6)\((.*)\) += (\d+)")


def waits_before_the_first_screen(log):
    """The waits for input between the queries and the first screen, as the
    timeouts they were given (ms) and whether each ran out."""
    asked, waits = False, []
    with open(log) as f:
        for line in f:
            if written := WRITE.match(line):
                data = codecs.escape_decode(written.group(1))[0]
                if asked and shows_text(data):
                    return waits
                asked = asked or ATTRIBUTES_QUERY in data
            elif asked and (wait := WAIT.match(line)):
                timeout = re.search(r"(\d+)\s*$", wait.group(1))
                waits.append((int(timeout.group(1)) if timeout else None, wait.group(2) == "0"))
    sys.exit(f"FAIL: no first screen after the queries in {log}")


def start(name, adapter, answering, expect_wait):
    log = tempfile.mktemp(suffix=".strace")
    run = Run(name, adapter, answering, log)
    run.first_screen()
    run.quit()
    run.await_end()
    waits = waits_before_the_first_screen(log)
    ran_out = [timeout for timeout, out in waits if out]
    if not expect_wait and ran_out:
        run.fail(f"the first screen waited for answers that never came: waits {waits}")
    if expect_wait and (len(ran_out) != 1 or ran_out[0] is None or ran_out[0] > ANSWER_WAIT_MS):
        run.fail(f"the first screen that may be pixels did not wait once, at most "
                 f"{ANSWER_WAIT_MS} ms, for the answers: waits {waits}")
    run.end()
    os.remove(log)


start("the adapter question, a silent terminal", None, answering=False, expect_wait=False)
start("Monochrome, a silent terminal", 1, answering=False, expect_wait=False)
start("EgaVga, an answering terminal", 3, answering=True, expect_wait=False)
start("EgaVga, a silent terminal", 3, answering=False, expect_wait=True)

# --- The end -------------------------------------------------------------------------

LATE_ANSWERS = b"\x1b]12;rgb:1234/5678/9abc\x1b\\\x1b[6;16;8t\x1b[?62;22c"


def end(name, late_answers, colour_back):
    run = Run(name, 1)
    run.first_screen()
    run.quit()
    if late_answers:
        time.sleep(0.05)
        os.write(run.master, late_answers)
    run.await_end()
    left_at = run.output.rfind(LEAVE)
    if left_at < 0:
        run.fail("the alternate screen was not left")
    given_back = run.output[max(0, left_at - 200):]
    left = run.left_in_input()
    if left:
        run.fail(f"the shell's input holds {left!r}")
    if b"62;22c" in run.output[left_at:]:
        run.fail("the late answers were echoed on the screen")
    if colour_back not in given_back or given_back.find(colour_back) > given_back.find(LEAVE):
        run.fail(f"the cursor's colour was not given back with {colour_back!r}")
    if LEAVE + b"\x1b[?25h" not in given_back:
        run.fail("the cursor was not shown last, after leaving the alternate screen")
    run.end()


end("answers that come after the quit", LATE_ANSWERS, b"\x1b]12;rgb:1234/5678/9abc\x1b\\")
end("no answers at all", b"", b"\x1b]112\x1b\\")
print("terminal answers: all runs passed")
