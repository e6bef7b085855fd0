#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""How long the tutor's first screen waits for the terminal's answers.

Runs the program five times each in a pseudo-terminal that answers the
device attributes at once and in one that answers nothing, in Monochrome
(whose screens need no pictures) and in EgaVga (whose first screen may be
pixels, and waits for the answers that say whether), each in a fresh
directory, and prints the milliseconds from its queries to its first screen:
the first output after them that shows more than the black terminal.
Usage: silent_terminal_start.py PROGRAM
"""
import os
import pty
import re
import select
import sys
import tempfile
import time

QUERIES_END = b"\x1b[c"
ANSWER = b"\x1b[?62;22c"
SEQUENCES = re.compile(
    rb"\x1b[\]_P][^\x07\x1b]*(?:\x07|\x1b\\)|\x1b\[[0-9;?<=>]*[ -/]*[@-~]|\x1b[()][0-9A-Z]|\x1b.")


def shows_text(output):
    return re.search(rb"[^ \r\n]", SEQUENCES.sub(b"", output)) is not None


def one_start(program, answering):
    start = time.monotonic()
    pid, fd = pty.fork()
    if pid == 0:
        os.environ.pop("DISPLAY", None)
        os.environ.pop("WAYLAND_DISPLAY", None)
        os.environ["TERM"] = "xterm-256color"
        os.execv(program, [program, "--terminal"])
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
            if answering:
                os.write(fd, ANSWER)
        if asked is not None and shows_text(output.split(QUERIES_END, 1)[1]):
            shown = time.monotonic()
    os.kill(pid, 15)
    os.waitpid(pid, 0)
    os.close(fd)
    return None if shown is None else round((shown - asked) * 1000, 1)


def main():
    program = os.path.realpath(sys.argv[1])
    print("ms from the queries to the first screen, five starts each:")
    for kind, adapter in (("Monochrome", b" 1 \r\n"), ("EgaVga", b" 3 \r\n")):
        for answering in (True, False):
            with tempfile.TemporaryDirectory() as directory:
                os.chdir(directory)
                with open("TBW-QSTP.CFG", "wb") as configuration:
                    configuration.write(adapter)
                starts = [one_start(program, answering) for _ in range(5)]
                os.chdir("/")
            terminal = "answering" if answering else "silent"
            print(f"  {kind}, {terminal} terminal: {starts}")


main()
