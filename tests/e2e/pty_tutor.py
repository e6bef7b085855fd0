# SPDX-License-Identifier: MIT
"""What a pseudo-terminal's program writes, read the one way the end-to-end
pty scripts read it."""
import os
import select
import time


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
