#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The graphics screens in every terminal emulator the tutor is tried with
# for pictures: xterm -ti vt340, mlterm and kitty show pixels (kitty on
# Mesa's software renderer; xterm and mlterm also enlarged to 120x40,
# centred, and xterm stopped), st and GNU screen keep block art. Saves the
# screenshots of the README in docs/screenshots. CI runs the two xterm ones.
#
# Usage: scripts/terminal-pixels.sh [BUILD_DIRECTORY]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" --target tablewright-quickstep
bash tests/e2e/terminal_pixels_test.sh "$build/tablewright-quickstep" \
  --terminals "xterm-vt340 xterm-vt340-large mlterm mlterm-large kitty st screen" --save-screenshots docs/screenshots
