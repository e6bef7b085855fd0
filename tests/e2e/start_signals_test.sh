#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The quit requests at every moment of the start and of the give-back, in
# a terminal that never answers: see start_signals.py.
set -euo pipefail
exec python3 "$(dirname "$0")/start_signals.py" "$1"
