#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The tutor in a terminal, as a learner without a desktop meets it: tmux at
# 80x25 with no display, a whole run in Monochrome and one in EgaVga from the
# adapter question to the end through the menu, a run ended by SIGTERM in
# the middle of a drill, and one in a terminal without colours (TERM=vt100).
# After each the terminal must be as it was.
set -euo pipefail
export LC_ALL=C.UTF-8

program=$(realpath "$1")
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

# --- Driving the pane -------------------------------------------------------

coloured_row() { in_tmux capture-pane -p -e -N -t "$tmux_session" | sed -n "${1}p"; }

# A shown cursor at row and column, both counted from 0 as tmux does.
expect_cursor() {
  local found
  found=$(pane_value '#{cursor_flag} #{cursor_y} #{cursor_x}')
  [[ "$found" == "$1" ]] || fail "cursor (shown, row, column): wanted $1, found $found"
}

expect_cursor_hidden() {
  [[ "$(pane_value '#{cursor_flag}')" == 0 ]] || fail "the cursor shows"
}

expect_block_art() {
  grep -q '[▀▁▂▃▄▅▆▇█▉▊▋▌▍▎▏▐▔▕▖▗▘▙▚▛▜▝▞▟]' <<<"$(screen_text)" || fail "no block art on the screen"
}

repeat() { local out=""; for ((i = 0; i < $2; i++)); do out+=$1; done; printf '%s' "$out"; }

# A fresh directory and a shell in an 80x25 pane without a display, on a
# fresh tmux server; the program runs in the foreground as the shell's
# child, its pid in ./pid.
start_run() {
  run=$1
  shift
  dir="$work/$run"
  mkdir -p "$dir"
  stop_tmux
  start_tmux tutor 80x25 "$dir" env -u DISPLAY -u WAYLAND_DISPLAY TERM=xterm-256color "$@" \
    bash --norc --noprofile
  # Everything written to the pane, as it was written.
  in_tmux pipe-pane -t tutor -O "cat > '$dir/output'"
  type_line "PS1='> '; stty -g > stty.before; bash -c 'echo \$\$ > pid; exec \"\$0\"' '$program'; echo \$? > status; stty -g > stty.after"
}

expect_terminal_given_back() {
  wait_for 20 "the program did not end" test -s "$dir/stty.after"
  [[ "$(cat "$dir/status")" == 0 ]] || fail "exit status $(cat "$dir/status")"
  cmp -s "$dir/stty.before" "$dir/stty.after" || fail "stty -g changed"
  [[ "$(pane_value '#{alternate_on}')" == 0 ]] || fail "still on the alternate screen"
  [[ "$(pane_value '#{cursor_flag}')" == 1 ]] || fail "the cursor stays hidden"
}

expect_configuration() {
  printf '%b' "$1" | cmp -s - "$dir/TBW-QSTP.CFG" ||
    fail "configuration file holds $(od -c "$dir/TBW-QSTP.CFG" | head -1)"
}

# --- The screens ------------------------------------------------------------

answer_adapter_question() {
  wait_for_text "Choose the type of adapter you are using"
  expect_at 3 25 "Choose the type of adapter you are using"
  expect_at 5 20 "1.) Monochrome"
  expect_at 6 20 "2.) CGA"
  expect_at 7 20 "3.) EGA/VGA"
  expect_at 10 15 "Please type the number corresponding to your setup."
  expect_cursor_hidden
  send_keys "$1"
}

check_credits_text() {
  wait_for_text "CREDITS:"
  expect_at 6 35 "CREDITS:"
  expect_at 7 35 "$(repeat ─ 7)"
  expect_at 9 25 "PROGRAMMING"
  expect_at 10 13 "DEBUGGING:"
  expect_at 11 13 "BETA TESTERS: "
}

plain_title_to_menu() {
  wait_for_text ">>> Tablewright-Quickstep <<<"
  expect_at 8 24 "╔$(repeat ═ 31)╗"
  expect_at 9 24 "║ >>> Tablewright-Quickstep <<< ║"
  expect_at 10 24 "║"
  expect_at 10 56 "║"
  expect_at 11 24 "╚$(repeat ═ 31)╝"
  check_credits_text
  expect_at 5 10 "╔$(repeat ═ 59)╗"
  for row in 6 7 8 9 10 11; do
    expect_at "$row" 10 "║"
    expect_at "$row" 70 "║"
  done
  expect_at 12 10 "╚$(repeat ═ 59)╝"
  wait_for_text "WOULD YOU LIKE INSTRUCTIONS"
  expect_at 12 4 "WOULD YOU LIKE INSTRUCTIONS [Y/N]?"
  expect_cursor "1 11 38"
  type_line n
  wait_for_text "Pick a number from 1-4"
  expect_at 6 26 "* Tablewright-Quickstep *"
  check_menu_entries
}

coloured_title_to_menu() {
  wait_for_text "Bright-Loom Presents"
  expect_at 7 26 ">>> Bright-Loom Presents <<<"
  expect_at 9 29 "Tablewright-Quickstep"
  expect_block_art
  check_credits_text
  expect_block_art
  wait_for_text "WOULD YOU LIKE INSTRUCTIONS"
  expect_at 12 4 "WOULD YOU LIKE INSTRUCTIONS[Y/N]"
  expect_at 13 1 "?"
  expect_cursor "1 12 2"
  type_line n
  wait_for_text "Pick a number from 1-4"
  expect_at 6 27 "* Tablewright-Quickstep *"
  check_menu_entries
  # Colour 5 for the brackets, 11 for the digit, in 24-bit colour.
  [[ "$(coloured_row 10)" == *$'\e[38;2;170;0;170m(\e[38;2;85;255;255m1'* ]] ||
    fail "menu colours: $(coloured_row 10 | cat -v)"
}

check_menu_entries() {
  expect_at 10 28 "(1) Multiplication-Level 1"
  expect_at 11 28 "(2) Multiplication-Level 2"
  expect_at 12 28 "(3) Multiplication-Level 3"
  expect_at 13 28 "(4) End Program"
  expect_at 17 28 "<<Pick a number from 1-4>>"
  expect_cursor_hidden
}

# Level 1 with one problem, answered right; leaves the problem's screen.
start_level_1_problem() {
  send_keys 1
  wait_for_text "HOW MANY PROBLEMS DO YOU WANT TO DO"
  expect_at 2 1 " HOW MANY PROBLEMS DO YOU WANT TO DO?"
  type_line "$1"
  wait_for_text "PROBLEM #"
  expect_at 5 34 "PROBLEM # 1"
  expect_at 10 32 "What is   "
  expect_at 11 41 "x"
  expect_at 12 41 "----"
  expect_cursor "1 12 41"
}

answer_level_1_problem() {
  local first second
  first=$(cells_at 10 43 1)
  second=$(cells_at 11 43 1)
  [[ "$first" == [1-8] && "$second" == [1-8] ]] || fail "factors \"$first\" and \"$second\""
  type_line "$((first * second))"
}

practise_again_then_end() {
  wait_for_text "Do you want to practice again?"
  expect_at 10 15 "Do you want to practice again?"
  type_line y
  wait_for_text "Pick a number from 1-4"
  send_keys 4
  wait_for_text "THANK YOU FOR USING"
  expect_at 9 10 "THANK YOU FOR USING .........."
  wait_for_text "Tablewright-Quickstep"
  expect_at 12 24 "╔$(repeat ═ 31)╗"
  expect_at 13 24 "║"
  expect_at 13 29 "Tablewright-Quickstep"
  expect_at 13 56 "║"
  expect_at 15 24 "╚$(repeat ═ 31)╝"
}

# --- The runs ---------------------------------------------------------------

start_run monochrome COLORTERM=
answer_adapter_question 1
plain_title_to_menu
start_level_1_problem 1
answer_level_1_problem
wait_for_text "You got it correct!"
expect_at 12 15 " You got it correct!"
practise_again_then_end
expect_terminal_given_back
expect_configuration ' 1 \r\n'
# A text display keeps its last screen.
screen_shows "THANK YOU FOR USING .........." || fail "the last screen did not stay"
screen_shows "║    Tablewright-Quickstep      ║" || fail "the last screen did not stay"

start_run egavga COLORTERM=truecolor
answer_adapter_question 3
coloured_title_to_menu
start_level_1_problem 1
answer_level_1_problem
wait_for_text "( O )"
expect_at 5 26 "( O )"
expect_at 5 36 "( O )"
expect_block_art
practise_again_then_end
expect_terminal_given_back
expect_configuration ' 3 \r\n'
! screen_shows "THANK YOU" || fail "a graphics screen stayed on the terminal"

mkdir -p "$work/sigterm"
printf ' 3 \r\n' >"$work/sigterm/TBW-QSTP.CFG"
start_run sigterm COLORTERM=truecolor
coloured_title_to_menu
start_level_1_problem 3
kill -TERM "$(cat "$dir/pid")"
expect_terminal_given_back
expect_configuration ' 3 \r\n'
! screen_shows "PROBLEM #" || fail "the drill stayed on the terminal"

# A terminal without colours (TERM=vt100, whatever COLORTERM says): the
# screens in the VT100's attributes, never a colour code, the light and
# bright parts of the splash in reverse video and bold.
mkdir -p "$work/vt100"
printf ' 3 \r\n' >"$work/vt100/TBW-QSTP.CFG"
start_run vt100 COLORTERM=truecolor TERM=vt100
wait_for_text "Bright-Loom Presents"
wait_for_text "WOULD YOU LIKE INSTRUCTIONS"
type_line n
wait_for_text "Pick a number from 1-4"
send_keys 4
expect_terminal_given_back
parameters=$(grep -aoP '\e\[[0-9;]*m' "$dir/output" | sed 's/^\x1b\[//; s/m$//' | tr ';' '\n' |
  sort -u | tr '\n' ' ')
[[ "$parameters" =~ ^(0 )?(1 )?(4 )?(5 )?(7 )?$ ]] || fail "SGR parameters beyond the VT100's: $parameters"
[[ "$parameters" == *"1 "* && "$parameters" == *"7 "* ]] ||
  fail "no bold and reverse video for the splash: $parameters"

echo "terminal: all runs passed"
