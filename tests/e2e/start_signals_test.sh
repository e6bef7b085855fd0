#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The quit requests at every moment of the start and of the give-back, in
# a terminal that never answers: see start_signals.py. Its runs' directories
# go in this script's scratch directory, which goes at exit whatever befell
# them.
set -euo pipefail
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
TMPDIR="$work" python3 "$(dirname "$0")/start_signals.py" "$1"
