#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The terminal's answers to the queries at start, at once, late or never:
# no wait for them before a screen without pictures, and none left behind
# at the end; see terminal_answers.py. Its runs' directories go in this
# script's scratch directory, which goes at exit whatever befell them.
set -euo pipefail
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
TMPDIR="$work" python3 "$(dirname "$0")/terminal_answers.py" "$1"
