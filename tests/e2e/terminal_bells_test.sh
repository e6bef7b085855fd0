#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The terminal's bell at a full typed line, pasted into or typed at: see
# terminal_bells.py.
set -euo pipefail
exec python3 "$(dirname "$0")/terminal_bells.py" "$1"
