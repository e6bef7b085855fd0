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
work=$(mktemp -d)
run=setup
socket="twq-error-report-$$"
xvfb_pid=""
tutor_pid=""

stop_processes() {
  tmux -L "$socket" kill-server 2>/dev/null || true
  for pid in "$tutor_pid" "$xvfb_pid"; do
    if [[ -n "$pid" ]]; then
      kill "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
    fi
  done
  tutor_pid=""
  xvfb_pid=""
}
trap 'stop_processes; rm -rf "$work"' EXIT

readonly report_line="tablewright-quickstep: error 61 (Disk full) at 12"

fail() {
  echo "FAIL ($run): $*" >&2
  exit 1
}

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

screen() { tmux -L "$socket" capture-pane -p -t "$run"; }

wait_for() {
  local deadline=$((SECONDS + 20))
  until [[ "$(screen)" == *"$1"* ]]; do
    ((SECONDS < deadline)) || fail "\"$1\" never appeared; the screen: $(screen)"
    sleep 0.1
  done
}

wait_for_status() {
  local deadline=$((SECONDS + 20))
  until [[ -s "$dir/status" ]]; do
    ((SECONDS < deadline)) || fail "the program did not end"
    sleep 0.1
  done
  [[ "$(cat "$dir/status")" == 61 ]] || fail "exit status $(cat "$dir/status")"
}

start_in_terminal() {
  fresh_run "$1"
  tmux -L "$socket" -f /dev/null new-session -d -s "$run" -x 80 -y 25 -c "$dir" \
    env -u DISPLAY -u WAYLAND_DISPLAY TERM=xterm-256color COLORTERM=truecolor PS1='$ ' \
    bash --norc --noprofile
  wait_for '$'
  tmux -L "$socket" send-keys -t "$run" -l \
    "clear; bash -c $(printf %q "$(limited_program)") 2> >(cat >stderr); echo \$? >status"
  tmux -L "$socket" send-keys -t "$run" Enter
  wait_for "Choose the type of adapter you are using"
}

readonly shown_report=" 61            12"

start_in_terminal terminal-egavga
tmux -L "$socket" send-keys -t "$run" 3
wait_for "$shown_report"
sleep 2
[[ ! -e "$dir/status" ]] || fail "the program ended without a key"
[[ "$(screen | head -n 1)" == "$shown_report" ]] || fail "the report went: $(screen)"
tmux -L "$socket" send-keys -t "$run" x
wait_for_status
expect_report_line
[[ "$(tmux -L "$socket" display-message -p -t "$run" '#{alternate_on}')" == 0 ]] ||
  fail "still on the alternate screen"

start_in_terminal terminal-monochrome
tmux -L "$socket" send-keys -t "$run" 1
wait_for_status
expect_report_line
# The text screen stays behind, the report under the question.
[[ "$(screen | sed -n 11p)" == "$shown_report" ]] || fail "no report on the screen: $(screen)"

# --- In a window ---------------------------------------------------------------

: >"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
deadline=$((SECONDS + 10))
until [[ -s "$work/display" ]]; do
  ((SECONDS < deadline)) || fail "Xvfb gave no display number"
  sleep 0.05
done
DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY

# The 4:3 picture fills 1280x960 from y 32: a text row is 38.4 pixels high
# in every mode, and columns 1 to 20 lie in x 0 to 319.
row_shows() {
  import -window root "$work/shot.png"
  convert "$work/shot.png" -crop "320x38+0+$((32 + ($1 - 1) * 384 / 10))" +repage \
    -format %c histogram:info:- | grep -qi "#$2"
}

wait_for_row() {
  local deadline=$((SECONDS + 20))
  until row_shows "$1" "$2"; do
    ((SECONDS < deadline)) || fail "the report never appeared"
    sleep 0.1
  done
}

start_in_window() {
  fresh_run "$1"
  bash -c "$(limited_program)" 2> >(cat >"$dir/stderr") &
  tutor_pid=$!
  window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Tablewright-Quickstep$' |
    head -n 1) || fail "no window appeared"
  xdotool windowfocus --sync "$window"
}

# The report, on the row and in the colour given, stays until a key; then
# the run ends with its status.
expect_report_held() {
  wait_for_row "$1" "$2"
  sleep 2
  kill -0 "$tutor_pid" 2>/dev/null || fail "the window closed without a key"
  row_shows "$1" "$2" || fail "the report went"
  xdotool key space
  local status=0
  wait "$tutor_pid" || status=$?
  tutor_pid=""
  [[ "$status" == 61 ]] || fail "exit status $status"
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
