#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The terminal's keys as a learner meets them, in tmux: a cursor key whose
# bytes come 100 ms apart (a slow link) is still the cursor key; Alt+digit
# at the menu is no choice; ^H (Ctrl+H) and DEL both erase backwards, even
# with the terminal's erase character set to ^H, and only the Delete key
# deletes forwards; keys typed while the terminal is too small wait until
# the screen shows again, and the request to enlarge it shows whole,
# wrapped, however narrow; a larger terminal shows the screen in its
# middle.
set -euo pipefail
export LC_ALL=C.UTF-8

program=$(realpath "$1")
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

# The typed answer of a level-1 problem, alone on its row.
expect_answer() {
  local line
  line=$(screen_text | sed -n 13p)
  [[ "$line" == "$(printf '%41s' '')$1" ]] || fail "the answer reads \"$line\", not $1"
}

# The request to enlarge as one line: the screen's rows that hold text,
# each trimmed, joined by blanks.
request_text() { screen_text | sed 's/^ *//; s/ *$//; /^$/d' | paste -sd ' '; }
request_reads() { [[ "$(request_text)" == "$1" ]]; }

# Enter until the tutor ends, past whatever it still shows.
ended_after_enters() {
  [[ -s "$work/status" ]] && return
  send_keys Enter
  return 1
}

printf ' 1 \r\n' >"$work/TBW-QSTP.CFG"
start_tmux tutor 80x25 "$work" env -u DISPLAY -u WAYLAND_DISPLAY TERM=xterm-256color \
  bash --norc --noprofile
type_line "PS1='> '; stty erase '^H'; '$program'; echo \$? > status"
wait_for_text "WOULD YOU LIKE INSTRUCTIONS"
type_line n
wait_for_text "Pick a number from 1-4"

# Alt+1 and Alt+4 are extended keys, which the menu ignores.
send_keys M-1 M-4
sleep 0.5
screen_shows "Pick a number from 1-4" || fail "Alt+digit chose from the menu"

send_keys 1
wait_for_text "HOW MANY PROBLEMS DO YOU WANT TO DO"
type_line 1
wait_for_text "PROBLEM #"

# A slow link: Escape, "[" and "D" 100 ms apart are still the Left key.
send_keys -l 1234
for byte in $'\e' '[' D; do
  send_keys -l "$byte"
  sleep 0.1
done
sleep 0.3
expect_answer 1234
! screen_shows "[D" || fail "the cursor key came out as text"
# The cursor stands on the 4: ^H takes the 3, DEL (Backspace) the 2, and
# the Delete key (ESC [ 3 ~) the 4 under the cursor.
send_keys C-h
sleep 0.2
expect_answer 124
send_keys BSpace
sleep 0.2
expect_answer 14
send_keys DC
sleep 0.2
expect_answer 1
send_keys C-h C-h
sleep 0.2

# Too small: the request to enlarge shows, and a typed answer waits.
product=$(($(cells_at 10 43 1) * $(cells_at 11 43 1)))
in_tmux resize-window -t tutor -x 70 -y 20
wait_for_text "Please enlarge this terminal"
type_line "$product"
# Longer than the 4.5 s the answer's feedback stays: had the answer acted
# unseen, the feedback would be gone by the time the screen shows again.
sleep 5
screen_shows "Please enlarge this terminal" || fail "the request did not stay"
# Narrower than its lines: the whole request, wrapped between words.
for columns in 20 30; do
  in_tmux resize-window -t tutor -x "$columns" -y 20
  wanted="Please enlarge this terminal to at least 80 x 25 characters. (now $columns x 20)"
  wait_for 10 "at $columns columns the request reads \"$(request_text)\"" request_reads "$wanted"
done
# Larger: the screen stands in the middle (20 columns and 7 rows beside
# and above it), and only now does the answer arrive.
in_tmux resize-window -t tutor -x 120 -y 40
wait_for_text "You got it correct!"
expect_at 19 35 " You got it correct!"
wait_for_text "Do you want to practice again?"
expect_at 17 35 "Do you want to practice again?"
type_line n
wait_for_text "RESULTS"
send_keys Enter
wait_for --every 0.5 30 "the tutor did not end" ended_after_enters
[[ "$(cat "$work/status")" == 0 ]] || fail "exit status $(cat "$work/status")"
echo "terminal input: all runs passed"
