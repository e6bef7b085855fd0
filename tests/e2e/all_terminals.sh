#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The tutor in every terminal emulator it is tested in, for a developer to
# run (CI runs terminal_emulators_test.sh): xterm, st, urxvt, mlterm, kitty
# and alacritty under Xvfb, kitty and alacritty on Mesa's software renderer.
# Each shows the EgaVga prompt with its cursor and the menu, and leaves
# nothing behind: the terminal's settings as they were, and its normal
# screen and its title as before the run (terminal_leftovers_test.sh). The
# screenshots go to docs/screenshots/terminal-<emulator>-*.png; look at
# them.
#
#   scripts/install-deps.sh --terminals
#   tests/e2e/all_terminals.sh build/tablewright-quickstep [emulator...]
set -euo pipefail

program=$(realpath "$1")
shots="$(cd "$(dirname "$0")/../.." && pwd)/docs/screenshots"
# shellcheck source=tests/e2e/emulator_lib.sh
source "$(dirname "$0")/emulator_lib.sh"
export LIBGL_ALWAYS_SOFTWARE=1
export LC_ALL=C.UTF-8

declare -A launchers=(
  [xterm]="xterm|xterm -geometry 80x25 -fa Monospace -fs 10 -tn xterm-256color -e"
  [st]="st|st -g 80x25 -f Monospace:size=10 -e"
  [urxvt]="URxvt|urxvt -geometry 80x25 -e"
  [mlterm]="mlterm|mlterm --geometry 80x25 -e"
  [kitty]="kitty|kitty -o initial_window_width=80c -o initial_window_height=25c -o remember_window_size=no"
  [alacritty]="Alacritty|alacritty -o window.dimensions.columns=80 -o window.dimensions.lines=25 -e"
)
emulators=("${@:2}")
((${#emulators[@]} > 0)) || emulators=(xterm st urxvt mlterm kitty alacritty)

start_display
failed=()
for emulator in "${emulators[@]}"; do
  IFS='|' read -r class command <<<"${launchers[$emulator]}"
  (
    trap stop_emulator EXIT
    prepare_run "$emulator" 3
    # shellcheck disable=SC2086 # the command line is split into its words on purpose
    start_emulator "$class" $command
    # The prompt of the instructions, the cursor on its typed line.
    sleep 12
    shoot "$shots/terminal-$emulator-prompt.png"
    type_keys n
    press Return
    sleep 3
    shoot "$shots/terminal-$emulator-menu.png"
    expect_blue_share "$shots/terminal-$emulator-menu.png" 0.5 1.0
    type_keys 4
    wait_for_end
    sleep 0.5
    shoot "$dir/after.png"
    expect_blue_share "$dir/after.png" 0 0.01
    # mlterm draws its cursor in a colour of its own, whatever OSC 12 says.
    [[ "$emulator" == mlterm ]] || expect_cursor_kept "$dir/after.png"
    expect_terminal_given_back
    echo "$emulator: passed"
  ) || failed+=("$emulator")
done
# The normal screen and the title after a run, in the emulators CI leaves out.
bash "$(dirname "$0")/terminal_leftovers_test.sh" "$program" urxvt mlterm kitty ||
  failed+=(leftovers)
((${#failed[@]} == 0)) || { echo "FAILED: ${failed[*]}" >&2; exit 1; }
echo "all terminals passed"
