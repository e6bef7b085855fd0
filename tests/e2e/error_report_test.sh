#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# An error report must stay where the learner can read it. The kind typed at
# the adapter question cannot be stored (a file size limit of 0 makes every
# write fail: code 61, Disk full, at the saving, location 12), and the run
# ends with that report.
#
# In a terminal (tmux, 80x25, no display) an EgaVga report stands on the
# graphics screen until a key; a Monochrome one ends the run at once and
# stays behind on the terminal. In a window (Xvfb) the report stays until a
# key in EgaVga and on the text screen of the start alike. Every run ends
# with status 61 and the report's line on standard error.
set -euo pipefail
export LC_ALL=C.UTF-8

program=$(realpath "$1")
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
run=setup
tutor_pid=""
# shellcheck disable=SC2016 # expanded at exit, to the values of then
at_exit 'stop_pid "$tutor_pid"'

readonly report_line="tablewright-quickstep: error 61 (Disk full) at 12"

# A fresh directory whose configuration file leads to the adapter question.
fresh_run() {
  run=$1
  dir="$work/$run"
  mkdir -p "$dir"
  printf ' 0 \r\n' >"$dir/TBW-QSTP.CFG"
}

# The program with writes to files refused, in the directory; standard
# error goes through a pipe, which the limit does not cover.
limited_program() {
  printf '%s' "cd $(printf %q "$dir") && trap '' XFSZ && ulimit -f 0 && exec $(printf %q "$program")"
}

expect_report_line() {
  [[ "$(cat "$dir/stderr")" == "$report_line" ]] || fail "standard error: $(cat "$dir/stderr")"
}

# --- In a terminal -------------------------------------------------------------

expect_status_61() {
  wait_for 20 "the program did not end" test -s "$dir/status"
  [[ "$(cat "$dir/status")" == 61 ]] || fail "exit status $(cat "$dir/status")"
}

start_in_terminal() {
  fresh_run "$1"
  start_tmux "$run" 80x25 "$dir" env -u DISPLAY -u WAYLAND_DISPLAY TERM=xterm-256color \
    COLORTERM=truecolor PS1='$ ' bash --norc --noprofile
  wait_for_text '$'
  type_line "clear; bash -c $(printf %q "$(limited_program)") 2> >(cat >stderr); echo \$? >status"
  wait_for_text "Choose the type of adapter you are using"
}

readonly shown_report=" 61            12"

start_in_terminal terminal-egavga
send_keys 3
wait_for_text "$shown_report"
sleep 2
[[ ! -e "$dir/status" ]] || fail "the program ended without a key"
[[ "$(screen_text | head -n 1)" == "$shown_report" ]] || fail "the report went"
send_keys x
expect_status_61
expect_report_line
[[ "$(pane_value '#{alternate_on}')" == 0 ]] || fail "still on the alternate screen"

start_in_terminal terminal-monochrome
send_keys 1
expect_status_61
expect_report_line
# The text screen stays behind, the report under the question.
[[ "$(screen_text | sed -n 11p)" == "$shown_report" ]] || fail "no report on the screen"
stop_tmux

# --- In a window ---------------------------------------------------------------

start_xvfb 1280x1024

# The 4:3 picture fills 1280x960 from y 32: a text row is 38.4 pixels high
# in every mode, and columns 1 to 20 lie in x 0 to 319.
row_shows() {
  import -window root "$work/shot.png"
  convert "$work/shot.png" -crop "320x38+0+$((32 + ($1 - 1) * 384 / 10))" +repage \
    -format %c histogram:info:- | grep -qi "#$2"
}

start_in_window() {
  fresh_run "$1"
  bash -c "$(limited_program)" 2> >(cat >"$dir/stderr") &
  tutor_pid=$!
  find_window 10 --name '^Tablewright-Quickstep$'
  xdotool windowfocus --sync "$window"
}

# The report, on the row and in the colour given, stays until a key; then
# the run ends with its status.
expect_report_held() {
  wait_for 20 "the report never appeared" row_shows "$1" "$2"
  sleep 2
  running "$tutor_pid" || fail "the window closed without a key"
  row_shows "$1" "$2" || fail "the report went"
  xdotool key space
  wait_for_exit "$tutor_pid" 20
  tutor_pid=""
  [[ "$child_status" == 61 ]] || fail "exit status $child_status"
  # The pipe's reader may still be writing the file.
  sleep 0.2
  expect_report_line
}

start_in_window window-egavga
sleep 0.5
xdotool type --delay 50 3
expect_report_held 1 FFFFFF

# Monochrome keeps the text screen of the start: the report follows the
# question on row 11.
start_in_window window-text
sleep 0.5
xdotool type --delay 50 1
expect_report_held 11 AAAAAA

echo "error report: held where it would vanish, at once where it stays"
