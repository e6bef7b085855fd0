#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every signal a parent's shell may send the tutor in its terminal, at a key
# wait and while the terminal takes no output, and a FIFO in place of its
# file: see signal_runs.py. Its runs' directories go in this script's
# scratch directory, and no process of theirs outlives it (lib.sh).
set -euo pipefail
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
TMPDIR="$work" python3 "$(dirname "$0")/signal_runs.py" "$1"
