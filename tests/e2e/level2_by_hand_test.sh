#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A level-2 problem done by hand in the real program, on an 80x25 terminal
# (tmux, no graphical display) with the text display stored in the
# configuration file: the factors read off the screen, both partial
# products and the sum typed digit by digit, then the results table with
# that one count, the closing screen and exit status 0.
set -euo pipefail
export LC_ALL=C.UTF-8  # columns count characters, box-drawing ones included

program=$(realpath "$1")
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

# The program's directory holds nothing but the configuration file.
mkdir "$work/run"
printf ' 1 \r\n' >"$work/run/TBW-QSTP.CFG"

run_command="env -u DISPLAY -u WAYLAND_DISPLAY TERM=xterm-256color $(printf %q "$program")"
run_command+="; echo \$? >$(printf %q "$work/status"); sleep 600"
start_tmux tutor 80x25 "$work/run" "$run_command"

type_keys() { send_keys -l -- "$1"; }
press_enter() { send_keys Enter; }

# A value written by hand: units first; a row the value leaves short of its
# digits needs Enter, a full one ends by itself.
write_by_hand() {
  local value=$1 row_digits=$2 reversed="" i
  for ((i = ${#value} - 1; i >= 0; i--)); do
    reversed+=${value:i:1}
  done
  type_keys "$reversed"
  if ((${#value} < row_digits)); then
    press_enter
  fi
}

# Through the title and the credits; no instructions.
wait_for_text "WOULD YOU LIKE INSTRUCTIONS [Y/N]?"
type_keys n
press_enter

wait_for_text "<<Pick a number from 1-4>>"
type_keys 2

wait_for_text " How many problems do you want to do?"
type_keys 1
press_enter

wait_for_text "PROBLEM # 1"
expect_at 10 34 "What is "
expect_at 11 41 "x "
first=$(cells_at 10 43 2)
second=$(cells_at 11 43 2)
[[ $first =~ ^1[0-9]$ && $second =~ ^1[0-9]$ ]] ||
  fail "factors \"$first\" and \"$second\" are not both from 10 to 19"
units_product=$((first * (second % 10)))
tens_product=$((first * (second / 10)))
product=$((first * second))

write_by_hand "$units_product" 3
write_by_hand "$tens_product" 3
wait_for_text "------"
expect_at 13 $((45 - ${#units_product})) "$units_product"
expect_at 14 39 "+"
expect_at 14 $((44 - ${#tens_product})) "$tens_product"
expect_at 15 40 "------"

write_by_hand "$product" 5
wait_for_text "Y o u  a r e  c o r r e c t ! !"
expect_at 10 25 "Y o u  a r e  c o r r e c t ! ! "

wait_for_text "Do you want to practice again?"
expect_at 18 13 "Do you want to practice again? "
type_keys n
press_enter

wait_for_text "Press the <Enter/Return> Key........"
expect_at 12 8 "Level 2"
# The one count: level 2, right at the first try, its digit in column 33.
expect_at 12 32 " 1 "
# Every other count cell of the three levels is blank.
for level_row in 10 12 14; do
  counts=$(cells_at "$level_row" 26 46)
  if ((level_row == 12)); then
    counts="${counts:0:7} ${counts:8}"
  fi
  [[ $counts != *[0-9]* ]] || fail "row $level_row shows another count: \"$counts\""
done
press_enter

wait_for_text "THANK YOU FOR USING .........."
wait_for 30 "the program did not end after the closing screen" test -s "$work/status"
status=$(<"$work/status")
[[ $status == 0 ]] || fail "exit status $status"
echo "level 2 by hand: ${first} x ${second} = ${product}, counted and shown"
