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
root=$(mktemp -d)
socket="twq-level2-by-hand-$$"

in_tmux() { tmux -L "$socket" "$@"; }
cleanup() {
  in_tmux kill-server 2>/dev/null || true
  rm -rf "$root"
}
trap cleanup EXIT

# The program's directory holds nothing but the configuration file.
mkdir "$root/run"
printf ' 1 \r\n' >"$root/run/TBW-QSTP.CFG"
printf 'set -g status off\n' >"$root/tmux.conf"

run_command="env -u DISPLAY -u WAYLAND_DISPLAY TERM=xterm-256color $(printf %q "$program")"
run_command+="; echo \$? >$(printf %q "$root/status"); sleep 600"
in_tmux -f "$root/tmux.conf" new-session -d -x 80 -y 25 -c "$root/run" "$run_command"

screen_text() { in_tmux capture-pane -p; }

fail() {
  echo "FAIL: $*" >&2
  echo "--- the screen ---" >&2
  screen_text >&2 || true
  exit 1
}

# Row 1-25 padded to 80 columns (tmux drops trailing blanks).
row() {
  local line
  line=$(screen_text | sed -n "${1}p")
  printf '%-80s' "$line"
}

# The text of a row from a column on, count characters long.
cells() {
  local line
  line=$(row "$1")
  printf '%s' "${line:$(($2 - 1)):$3}"
}

wait_for() {
  local deadline=$((SECONDS + ${2:-30}))
  until screen_text | grep -qF -- "$1"; do
    ((SECONDS < deadline)) || fail "\"$1\" never appeared"
    sleep 0.2
  done
}

expect_cells() {
  local shown
  shown=$(cells "$1" "$2" "${#3}")
  [[ $shown == "$3" ]] || fail "row $1, column $2: \"$shown\" instead of \"$3\""
}

type_keys() { in_tmux send-keys -l -- "$1"; }
press_enter() { in_tmux send-keys Enter; }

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
wait_for "WOULD YOU LIKE INSTRUCTIONS [Y/N]?"
type_keys n
press_enter

wait_for "<<Pick a number from 1-4>>"
type_keys 2

wait_for " How many problems do you want to do?"
type_keys 1
press_enter

wait_for "PROBLEM # 1"
expect_cells 10 34 "What is "
expect_cells 11 41 "x "
first=$(cells 10 43 2)
second=$(cells 11 43 2)
[[ $first =~ ^1[0-9]$ && $second =~ ^1[0-9]$ ]] ||
  fail "factors \"$first\" and \"$second\" are not both from 10 to 19"
units_product=$((first * (second % 10)))
tens_product=$((first * (second / 10)))
product=$((first * second))

write_by_hand "$units_product" 3
write_by_hand "$tens_product" 3
wait_for "------"
expect_cells 13 $((45 - ${#units_product})) "$units_product"
expect_cells 14 39 "+"
expect_cells 14 $((44 - ${#tens_product})) "$tens_product"
expect_cells 15 40 "------"

write_by_hand "$product" 5
wait_for "Y o u  a r e  c o r r e c t ! !"
expect_cells 10 25 "Y o u  a r e  c o r r e c t ! ! "

wait_for "Do you want to practice again?"
expect_cells 18 13 "Do you want to practice again? "
type_keys n
press_enter

wait_for "Press the <Enter/Return> Key........"
expect_cells 12 8 "Level 2"
# The one count: level 2, right at the first try, its digit in column 33.
expect_cells 12 32 " 1 "
# Every other count cell of the three levels is blank.
for level_row in 10 12 14; do
  counts=$(cells "$level_row" 26 46)
  if ((level_row == 12)); then
    counts="${counts:0:7} ${counts:8}"
  fi
  [[ $counts != *[0-9]* ]] || fail "row $level_row shows another count: \"$counts\""
done
press_enter

wait_for "THANK YOU FOR USING .........."
deadline=$((SECONDS + 30))
until [[ -s $root/status ]]; do
  ((SECONDS < deadline)) || fail "the program did not end after the closing screen"
  sleep 0.2
done
status=$(<"$root/status")
[[ $status == 0 ]] || fail "exit status $status"
echo "level 2 by hand: ${first} x ${second} = ${product}, counted and shown"
