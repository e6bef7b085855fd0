#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The tutor in real terminal emulators under Xvfb: xterm in UTF-8, st, and
# GNU screen inside xterm with its default settings (no alternate screen)
# and with COLORTERM=truecolor inherited, each showing the EgaVga screens in
# their blue and leaving nothing behind; xterm in an 8-bit locale and GNU
# screen in Monochrome, which leaves its last screen exactly once. After
# every run the terminal's settings are as they were and it sent nothing
# back. all_terminals.sh runs more emulators.
set -euo pipefail

program=$(realpath "$1")
# shellcheck source=tests/e2e/emulator_lib.sh
source "$(dirname "$0")/emulator_lib.sh"
shots="$work/shots"
mkdir -p "$shots"
screens=()
# shellcheck disable=SC2016 # expanded at exit, to the values of then
at_exit '[[ -z "${TWQ_KEEP_SHOTS:-}" ]] || cp -r "$shots" "$TWQ_KEEP_SHOTS"'
# shellcheck disable=SC2016 # expanded at exit, to the values of then
at_exit 'for s in "${screens[@]}"; do screen -S "$s" -X quit >/dev/null 2>&1 || true; done'

# An ISO-8859-1 locale of our own, without touching the system's.
export LOCPATH="$work/locales"
mkdir -p "$LOCPATH"
localedef -i en_US -f ISO-8859-1 "$LOCPATH/en_US.ISO-8859-1" 2>/dev/null ||
  [[ -d "$LOCPATH/en_US.ISO-8859-1" ]] || fail "cannot make an ISO-8859-1 locale"
export SCREENDIR="$work/screens"
mkdir -m 700 "$SCREENDIR"

# xterm sets TERM for what it runs: -tn says which.
xterm_command=(xterm -geometry 80x25 -fa Monospace -fs 10 -tn xterm-256color -e)
latin1_xterm=(xterm -geometry 80x25 -fn 9x15 -tn xterm -e)
start_display

run=xterm-utf8
prepare_run "$run" 3
start_emulator xterm env LC_ALL=C.UTF-8 COLORTERM= "${xterm_command[@]}"
# At the instructions question (the screen all blue but for its text: the
# boxes of the title and the credits are gone) the cursor is the tutor's
# white, never the learner's orange, in a few shots across its blinks.
# xterm keeps its old cursor colour when told to take its own background's
# (white, by default).
prompt_stands() { shoot "$1" && awk -v s="$(blue_share "$1")" 'BEGIN { exit !(s >= 0.97) }'; }
wait_for --every 0.5 30 "the instructions question never stood" prompt_stands "$shots/$run-prompt.png"
for shot in 1 2 3; do
  sleep 0.4
  shoot "$shots/$run-prompt-$shot.png"
  awk -v s="$(orange_share "$shots/$run-prompt-$shot.png")" 'BEGIN { exit !(s == 0) }' ||
    fail "$run-prompt-$shot.png: the cursor shows the learner's orange at the tutor's prompt"
done
egavga_run "$shots" "$run"
expect_cursor_kept "$shots/$run-after.png"
stop_emulator

# The Monochrome boxes in an 8-bit terminal: its line-drawing set, and no
# byte that xterm takes for a C1 control and answers on the shell's line.
run=xterm-latin1-monochrome
prepare_run "$run" 1
start_emulator xterm env LC_ALL=en_US.ISO-8859-1 COLORTERM= "${latin1_xterm[@]}"
sleep 2
shoot "$shots/$run-title.png"
type_keys n
press Return
type_keys 4
wait_for_end
shoot "$shots/$run-after.png"
expect_terminal_given_back
stop_emulator

run=st
prepare_run "$run" 3
start_emulator st env LC_ALL=C.UTF-8 st -g 80x25 -f Monospace:size=10 -e
egavga_run "$shots" "$run" quit
stop_emulator

# GNU screen of its own settings (-c /dev/null: no alternate screen) inside
# xterm, which passes COLORTERM=truecolor on as kitty and alacritty do.
for colorterm in "" truecolor; do
  run="screen${colorterm:+-$colorterm}"
  prepare_run "$run" 3
  screens+=("twq-$run-$$")
  start_emulator xterm env LC_ALL=C.UTF-8 TERM=xterm-256color COLORTERM="$colorterm" \
    "${xterm_command[@]}" screen -c /dev/null -S "twq-$run-$$"
  egavga_run "$shots" "$run" "${colorterm:+quit}"
  stop_emulator
done

# Monochrome in GNU screen without the alternate screen: its last screen
# stays exactly once.
run=screen-monochrome
prepare_run "$run" 1
screens+=("twq-$run-$$")
start_emulator xterm env LC_ALL=C.UTF-8 TERM=xterm-256color "${xterm_command[@]}" \
  screen -c /dev/null -S "twq-$run-$$"
sleep 1
type_keys n
press Return
type_keys 4
wait_for_end
screen -S "twq-$run-$$" -X hardcopy "$dir/hardcopy"
sleep 0.5
expect_terminal_given_back
thanks=$(grep -c "THANK YOU FOR USING" "$dir/hardcopy" || true)
[[ "$thanks" == 1 ]] || fail "the last screen shows $thanks times: $(cat "$dir/hardcopy")"
stop_emulator

echo "terminal emulators: all runs passed"
