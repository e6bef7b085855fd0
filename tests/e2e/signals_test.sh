#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every signal a parent's shell may send the tutor in its terminal, at a key
# wait and while the terminal takes no output, and a FIFO in place of its
# file: see signal_runs.py.
set -euo pipefail
exec python3 "$(dirname "$0")/signal_runs.py" "$1"
