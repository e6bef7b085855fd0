#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs a command as a shell with job control runs a foreground job: in a
process group of its own that has the terminal, so that a stop (SIGTSTP)
stops it, which the kernel refuses to do in the terminal's first process
group (an orphaned one). A stop is waited out, not taken over as a shell
would: the job continues only on SIGCONT from outside. Writes the job's
process id to PIDFILE; exits with the job's status.

  foreground_job.py PIDFILE COMMAND [ARGUMENT ...]
"""
import os
import signal
import sys


def give_terminal_to(group):
    previous = signal.signal(signal.SIGTTOU, signal.SIG_IGN)
    os.tcsetpgrp(0, group)
    signal.signal(signal.SIGTTOU, previous)


pid = os.fork()
if pid == 0:
    os.setpgid(0, 0)
    give_terminal_to(os.getpgrp())
    os.execvp(sys.argv[2], sys.argv[2:])
try:
    os.setpgid(pid, pid)  # also here, so that neither side waits for the other
except PermissionError:
    pass  # the job has exec'd and set it already
with open(sys.argv[1], "w") as f:
    f.write(f"{pid}\n")
while True:
    _, status = os.waitpid(pid, os.WUNTRACED)
    if not os.WIFSTOPPED(status):
        break
give_terminal_to(os.getpgrp())
sys.exit(os.waitstatus_to_exitcode(status) if os.WIFEXITED(status) else 128 + os.WTERMSIG(status))
