#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Typing at a line in the terminal: keys after ESC P, and the bell at a
# full line, pasted into or typed at: see terminal_typing.py. Its run's
# directory goes in this script's scratch directory, which goes at exit
# whatever befell it.
set -euo pipefail
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
TMPDIR="$work" python3 "$(dirname "$0")/terminal_typing.py" "$1"
