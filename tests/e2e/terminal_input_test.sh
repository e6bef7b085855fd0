#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The terminal's keys as a learner meets them, in tmux: a cursor key whose
# bytes come 100 ms apart (a slow link) is still the cursor key; Alt+digit
# at the menu is no choice; with the terminal's erase character set to ^H,
# ^H is Backspace and DEL is Delete; keys typed while the terminal is too
# small wait until the screen shows again; a larger terminal shows the
# screen in its middle.
set -euo pipefail
export LC_ALL=C.UTF-8

program=$(realpath "$1")
work=$(mktemp -d)
socket="twq-input-$$"
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

screen() { tmux -L "$socket" capture-pane -p -t tutor; }
keys() { tmux -L "$socket" send-keys -t tutor "$@"; }
type_line() { keys -l "$1" && keys Enter; }

fail() {
  echo "FAIL: $*" >&2
  screen >&2 || true
  exit 1
}

wait_for() {
  local deadline=$((SECONDS + 20))
  until [[ "$(screen)" == *"$1"* ]]; do
    ((SECONDS < deadline)) || fail "\"$1\" never appeared"
    sleep 0.1
  done
}

expect_at() {
  local row=$1 column=$2 text=$3 line
  line=$(screen | sed -n "${row}p")
  local found="${line:column-1:${#text}}"
  [[ "$found" == "$text" ]] || fail "row $row, column $column: wanted \"$text\", found \"$found\""
}

# The typed answer of a level-1 problem, alone on its row.
expect_answer() {
  local line
  line=$(screen | sed -n 13p)
  [[ "$line" == "$(printf '%41s' '')$1" ]] || fail "the answer reads \"$line\", not $1"
}

printf ' 1 \r\n' >"$work/TBW-QSTP.CFG"
tmux -L "$socket" -f /dev/null new-session -d -s tutor -x 80 -y 25 -c "$work" \
  env -u DISPLAY -u WAYLAND_DISPLAY TERM=xterm-256color bash --norc --noprofile
keys -l "PS1='> '; stty erase '^H'; '$program'; echo \$? > status"
keys Enter
wait_for "WOULD YOU LIKE INSTRUCTIONS"
type_line n
wait_for "Pick a number from 1-4"

# Alt+1 and Alt+4 are extended keys, which the menu ignores.
keys M-1 M-4
sleep 0.5
[[ "$(screen)" == *"Pick a number from 1-4"* ]] || fail "Alt+digit chose from the menu"

keys 1
wait_for "HOW MANY PROBLEMS DO YOU WANT TO DO"
type_line 1
wait_for "PROBLEM #"

# A slow link: Escape, "[" and "D" 100 ms apart are still the Left key.
keys -l 123
for byte in $'\e' '[' D; do
  keys -l "$byte"
  sleep 0.1
done
sleep 0.3
expect_answer 123
[[ "$(screen)" != *"[D"* ]] || fail "the cursor key came out as text"
# The cursor stands on the 3: ^H (Backspace) takes the 2, DEL (Delete) the 3.
keys C-h
sleep 0.2
expect_answer 13
keys BSpace
sleep 0.2
expect_answer 1
keys C-h C-h
sleep 0.2

# Too small: the request to enlarge shows, and a typed answer waits.
first=$(screen | sed -n 10p)
second=$(screen | sed -n 11p)
product=$((${first:42:1} * ${second:42:1}))
tmux -L "$socket" resize-window -t tutor -x 70 -y 20
wait_for "Please enlarge this terminal"
type_line "$product"
# Longer than the 4.5 s the answer's feedback stays: had the answer acted
# unseen, the feedback would be gone by the time the screen shows again.
sleep 5
[[ "$(screen)" == *"Please enlarge this terminal"* ]] || fail "the request did not stay"
# Larger: the screen stands in the middle (20 columns and 7 rows beside
# and above it), and only now does the answer arrive.
tmux -L "$socket" resize-window -t tutor -x 120 -y 40
wait_for "You got it correct!"
expect_at 19 35 " You got it correct!"
wait_for "Do you want to practice again?"
expect_at 17 35 "Do you want to practice again?"
type_line n
wait_for "RESULTS"
keys Enter
deadline=$((SECONDS + 30))
until [[ -s "$work/status" ]]; do
  ((SECONDS < deadline)) || fail "the tutor did not end"
  keys Enter
  sleep 0.5
done
[[ "$(cat "$work/status")" == 0 ]] || fail "exit status $(cat "$work/status")"
echo "terminal input: all runs passed"
