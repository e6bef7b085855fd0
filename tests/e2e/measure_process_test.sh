#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The whole-program measurements measure what their figures say: see
# measure_process_test.py. On the harness of lib.sh, so that its scratch
# files go at exit and no process it starts (the tutor, xterm, Xvfb)
# outlives it. It keeps to its own pseudo-terminals and X display, so it
# needs no turn alone.
set -euo pipefail
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
TMPDIR="$work" python3 "$(dirname "$0")/measure_process_test.py" "$1"
