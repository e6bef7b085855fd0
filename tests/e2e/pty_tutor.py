# SPDX-License-Identifier: MIT
"""The tutor on a pseudo-terminal of its own, as the end-to-end pty scripts
start it: in a scratch directory holding its file, the terminal its
controlling one, of a known size, with an environment that names a
capable terminal and no display or multiplexer, so that it takes the
terminal whatever the machine running the test has; and its output read
the one way they all read it."""
import fcntl
import os
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time

# What would send the tutor elsewhere (a window), or make it talk to a
# multiplexer or choose its pictures, if the test's own shell has them.
OUTSIDE = ("DISPLAY", "WAYLAND_DISPLAY", "TMUX", "STY", "TWQ_GRAPHICS")


def read_for(master, seconds):
    """Everything the program writes within SECONDS, or until it goes quiet
    for the rest of them or closes the terminal."""
    output = b""
    deadline = time.monotonic() + seconds
    while (left := deadline - time.monotonic()) > 0:
        ready, _, _ = select.select([master], [], [], left)
        if not ready:
            break
        try:
            chunk = os.read(master, 65536)
        except OSError:
            break
        if not chunk:
            break
        output += chunk
    return output


class Tutor:
    """PROGRAM with ARGUMENTS, its file holding CONFIGURATION (a FIFO in its
    place when FIFO), on a ROWS x COLUMNS terminal, with ENVIRONMENT added."""

    def __init__(self, program, name="", arguments=(), configuration=b" 3 \r\n",
                 fifo=False, rows=25, columns=80, environment=None):
        self.name = name
        self.dir = tempfile.mkdtemp(prefix="twq-pty-")
        path = os.path.join(self.dir, "TBW-QSTP.CFG")
        if fifo:
            os.mkfifo(path)
        else:
            with open(path, "wb") as f:
                f.write(configuration)
        self.master, slave = os.openpty()
        self.resize(rows, columns)
        self.before = termios.tcgetattr(self.master)
        env = dict(os.environ, TERM="xterm-256color", LC_ALL="C.UTF-8", **(environment or {}))
        for variable in OUTSIDE:
            env.pop(variable, None)
        self.process = subprocess.Popen(
            [program, *arguments], cwd=self.dir, env=env, stdin=slave, stdout=slave,
            stderr=slave, start_new_session=True,
            preexec_fn=lambda: fcntl.ioctl(0, termios.TIOCSCTTY, 0))
        os.close(slave)
        self.output = b""

    def resize(self, rows, columns):
        fcntl.ioctl(self.master, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))

    def read(self, seconds):
        self.output += read_for(self.master, seconds)

    def send(self, number):
        try:
            os.kill(self.process.pid, number)
        except ProcessLookupError:
            pass

    def fail(self, why):
        self.close()
        sys.exit(f"FAIL{f' ({self.name})' if self.name else ''}: {why}")

    def stop(self, first=signal.SIGKILL):
        """Ends the tutor with FIRST, then SIGKILL after 5 s."""
        if self.process.poll() is None:
            self.process.send_signal(first)
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()

    def close(self, first=signal.SIGKILL):
        """Ends the tutor and removes its terminal and directory."""
        self.stop(first)
        if self.master >= 0:
            os.close(self.master)
            self.master = -1
        shutil.rmtree(self.dir, ignore_errors=True)
