#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Typing at a line in the terminal: keys after ESC P, and the bell at a
# full line, pasted into or typed at: see terminal_typing.py.
set -euo pipefail
exec python3 "$(dirname "$0")/terminal_typing.py" "$1"
