#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""How long the tutor waits at start for a terminal that answers nothing.

Runs the program five times in a pseudo-terminal that nobody answers (an
EgaVga configuration in a fresh directory) and prints the milliseconds from
its queries to its first screen. Usage: silent_terminal_start.py PROGRAM
"""
import os
import pty
import select
import sys
import tempfile
import time

QUERIES_END = b"\x1b[c"
FIRST_SCREEN = b"\x1b[2J"


def one_start(program):
    start = time.monotonic()
    pid, fd = pty.fork()
    if pid == 0:
        os.environ.pop("DISPLAY", None)
        os.environ.pop("WAYLAND_DISPLAY", None)
        os.environ["TERM"] = "xterm-256color"
        os.execv(program, [program])
    output, asked, shown = b"", None, None
    while shown is None and time.monotonic() - start < 3:
        ready, _, _ = select.select([fd], [], [], 0.05)
        if not ready:
            continue
        try:
            output += os.read(fd, 65536)
        except OSError:
            break
        if asked is None and QUERIES_END in output:
            asked = time.monotonic()
        if asked is not None and FIRST_SCREEN in output.split(QUERIES_END, 1)[1]:
            shown = time.monotonic()
    os.kill(pid, 15)
    os.waitpid(pid, 0)
    os.close(fd)
    return None if shown is None else round((shown - asked) * 1000, 1)


def main():
    program = os.path.realpath(sys.argv[1])
    with tempfile.TemporaryDirectory() as directory:
        os.chdir(directory)
        with open("TBW-QSTP.CFG", "wb") as configuration:
            configuration.write(b" 3 \r\n")
        print("ms from the queries to the first screen:", [one_start(program) for _ in range(5)])


main()
