#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""bench/measure_process.py measures what its figures say: the tutor takes
its answering pseudo-terminal's answer to the device attributes, and its
silent one holds back no screen; the key-to-screen strips of the tutor and
of xterm are of one area, each sees its program's answer to a key and
nothing else; the X server's figures are the Xvfb process's own; a blink
lasts what the wake-ups a blink assume; the libraries counted are those
mapped.

    measure_process_test.py PROGRAM
"""
import os
import re
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.join(HERE, "..", "..")
sys.path.insert(0, os.path.join(SOURCE, "bench"))
import measure_process as measure  # noqa: E402

PROGRAM = None  # the tutor, from the command line


# The queries the terminal device sends at start outside a multiplexer:
# the cursor's colour, kitty's graphics query, the cell size, the largest
# sixel and the device attributes last. The traced start below checks that
# the tutor still sends exactly these.
TUTOR_QUERIES = (b"\x1b]12;?\x1b\\" b"\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\" b"\x1b[16t"
                 b"\x1b[?2;1;0S" b"\x1b[c")


PRIMARY_ANSWER = measure.ATTRIBUTES_ANSWER[b""]


class AttributesAnswersTest(unittest.TestCase):
    def test_the_tutors_queries_get_one_answer_however_they_are_read(self):
        queries = TUTOR_QUERIES
        self.assertIn(b"\x1b[c", queries)
        for split in range(len(queries) + 1):
            answers = measure.AttributesAnswers()
            got = answers.to(queries[:split]) + answers.to(queries[split:])
            self.assertEqual(got, PRIMARY_ANSWER, f"split after {split} bytes")

    def test_answers_the_attributes_and_nothing_else(self):
        cases = [
            (b"\x1b[c", PRIMARY_ANSWER),
            (b"\x1b[0c", PRIMARY_ANSWER),
            (b"\x1b[>c", measure.ATTRIBUTES_ANSWER[b">"]),
            (b"\x1b[>0c\x1b[c", measure.ATTRIBUTES_ANSWER[b">"] + PRIMARY_ANSWER),
            (b"\x1b[2J\x1b[1;1Hc\x1b[16t\x1b[6n", b""),
            (b"abc", b""),
        ]
        for output, answer in cases:
            self.assertEqual(measure.AttributesAnswers().to(output), answer, output)

    def test_a_query_is_answered_once(self):
        answers = measure.AttributesAnswers()
        self.assertEqual(answers.to(b"x\x1b[c"), PRIMARY_ANSWER)
        self.assertEqual(answers.to(b"c"), b"")
        self.assertEqual(answers.to(b""), b"")


def syscalls(log):
    """The (name, arguments, result) of each call in an strace log written
    with -xx, and the bytes of each write's and read's buffer."""
    calls = []
    for line in log.splitlines():
        call = re.match(r"(\w+)\((.*)\)\s+= (.*)$", line)
        if not call:
            continue
        data = re.search(r"\"((?:\\x[0-9a-f]{2})*)\"", call.group(2))
        buffer = bytes.fromhex(data.group(1).replace("\\x", "")) if data else b""
        calls.append((call.group(1), call.group(2), call.group(3), buffer))
    return calls


def can_trace():
    """Whether this machine lets strace follow a child (a container may not)."""
    try:
        return subprocess.run(["strace", "-qq", "-o", os.devnull, "true"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0
    except FileNotFoundError:
        return False


@unittest.skipUnless(can_trace(), "strace cannot trace a child here")
class TerminalStartTest(unittest.TestCase):
    """The tutor's start in each pseudo-terminal, traced: what it reads
    after sending the queries, and how its polls end before its first
    screen."""

    def calls_after_the_queries(self, answers):
        with tempfile.TemporaryDirectory() as trace, \
                measure.work_folder(measure.TUTOR_IN_TERMINAL) as work:
            log = os.path.join(trace, "log")
            # A traced process cannot look for leaks at its end.
            pty = measure.Pty(["strace", "-qq", "-o", log, "-xx", "-s", "4096",
                               "-e", "trace=poll,ppoll,read,write",
                               "-E", "ASAN_OPTIONS=detect_leaks=0", PROGRAM], work, answers)
            try:
                measure.first_screen(pty, {}, "first screen")
            finally:
                pty.close()
            with open(log) as f:
                calls = syscalls(f.read())
        sent = next(i for i, call in enumerate(calls)
                    if call[0] == "write" and call[3].endswith(b"\x1b[c"))
        self.assertEqual(calls[sent][3], TUTOR_QUERIES)
        return calls[sent + 1:]

    def polls_and_reads_of_the_terminal(self, answers):
        """How each poll before the first screen's text ended, and what each
        read of the terminal got."""
        after = self.calls_after_the_queries(answers)
        screen = next(i for i, (name, _, _, data) in enumerate(after)
                      if name == "write" and b"Tablewright" in data)
        return ([result for name, _, result, _ in after[:screen] if "poll" in name],
                [data for name, arguments, _, data in after
                 if name == "read" and arguments.startswith("0,")])

    def test_the_tutor_takes_the_answering_terminals_answer(self):
        _, reads = self.polls_and_reads_of_the_terminal(True)
        self.assertIn(PRIMARY_ANSWER, b"".join(reads))

    def test_the_silent_terminal_holds_back_no_screen(self):
        polls, reads = self.polls_and_reads_of_the_terminal(False)
        self.assertEqual(reads, [])
        for result in polls:
            self.assertNotRegex(result, r"^0 \(Timeout\)")

    def test_the_first_screen_waits_for_the_whole_screen(self):
        # The queries come before the screen, and silent, a wait apart: the
        # figure ends with the screen, not with the queries.
        with measure.work_folder(measure.TUTOR_IN_TERMINAL) as work:
            pty = measure.Pty([PROGRAM], work, answers=False)
            try:
                end, size = measure.first_screen(pty, {}, "first screen")
                output = b"".join(data for seen, data in pty.chunks if seen <= end)
            finally:
                pty.close()
        self.assertEqual(size, len(output))
        self.assertIn(b">>> Tablewright-Quickstep <<<", output)


def changes_over(display, seconds, rows=None):
    """How often the screen (or a strip of it) changed in a stretch."""
    before = display.picture(rows)
    changes = 0
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        time.sleep(0.03)
        now = display.picture(rows)
        changes += now != before
        before = now
    return changes


class WindowTest(unittest.TestCase):
    """A program on a display of its own, started once for the class."""

    argv = None
    configuration = None

    @classmethod
    def setUpClass(cls):
        cls.display = measure.Display()
        cls.addClassCleanup(cls.display.close)
        work = cls.enterClassContext(measure.work_folder(cls.configuration))
        cls.process, _, black = cls.enterClassContext(
            measure.on_display(cls.argv(), cls.display, work))
        cls.reach_prompt(black)


class TutorWindowTest(WindowTest):
    argv = staticmethod(lambda: [PROGRAM])
    configuration = measure.TUTOR_IN_WINDOW

    @classmethod
    def reach_prompt(cls, black):
        # The title, then the credits pause, then the instructions question.
        _, shown, picture = cls.display.change(black)
        _, _, picture = cls.display.change(picture, after=shown + measure.QUIET)
        cls.display.change(picture)

    def test_the_strip_misses_the_blink_and_sees_the_typed_key(self):
        self.assertGreater(changes_over(self.display, 1.2), 0, "the cursor blinks")
        self.assertEqual(changes_over(self.display, 1.2, measure.TYPED_ROW), 0)
        answer = measure.band_answer(self.display, measure.TYPED_ROW)
        answer(self.display.key("x"))
        answer(self.display.key("BackSpace"))

    def test_the_x_servers_figures_are_the_xvfb_processes_own(self):
        watched = measure.watched_on_display(self.process, self.display)
        self.assertEqual(watched[0], self.process.pid)
        self.assertEqual(os.path.basename(os.readlink(f"/proc/{watched[1]}/exe")), "Xvfb")
        figures = {}
        measure.record_idle(figures, "at a prompt", watched, 1.5)
        # The blink is drawn by the server: it wakes and works for it.
        self.assertGreater(figures["X server wake-ups/s at a prompt"], 0)
        self.assertGreater(figures["X server CPU at a prompt (%)"], 0)
        self.assertGreater(figures["wake-ups/s at a prompt"], 0)

    def test_a_blink_lasts_what_the_wake_ups_a_blink_assume(self):
        seconds = 10 * measure.BLINK_CHANGE_SECONDS
        self.assertIn(changes_over(self.display, seconds), range(9, 12))

    def test_the_libraries_counted_are_the_window_modules_and_sdls_among_them(self):
        libraries = measure.mapped_libraries(self.process.pid)
        names = {os.path.basename(path) for path in libraries}
        self.assertIn("tablewright-quickstep-window.so", names)
        self.assertTrue(any(name.startswith("libSDL2") for name in names), names)
        self.assertTrue(any(name.startswith("ld-linux") for name in names), names)


class XtermWindowTest(WindowTest):
    argv = staticmethod(lambda: measure.XTERM)

    @classmethod
    def reach_prompt(cls, black):
        cls.display.change(black)

    def test_the_strip_is_the_tutors_size_and_sees_the_echo(self):
        self.assertEqual(len(self.display.picture(measure.XTERM_TYPED_ROW)),
                         len(self.display.picture(measure.TYPED_ROW)))
        self.assertEqual(changes_over(self.display, 0.5, measure.XTERM_TYPED_ROW), 0)
        answer = measure.band_answer(self.display, measure.XTERM_TYPED_ROW)
        answer(self.display.key("x"))
        answer(self.display.key("BackSpace"))


if __name__ == "__main__":
    PROGRAM = os.path.realpath(sys.argv.pop(1))
    unittest.main(verbosity=2)
