#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The tutor's window when something outside takes it away: destroyed by
# another client (xdotool windowclose, at the adapter question and on the
# EGA/VGA title), which counts as the learner closing it, status 0 and the
# file as it was; the X server ended under it, and the Wayland compositor
# ended under it (weston in a window of an X server), which end the run with
# one line, "the display was closed", and status 1.
set -euo pipefail

program=$(realpath "$1")
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
tutor_pid=""
weston_pid=""
run=setup
# shellcheck disable=SC2016 # expanded at exit, to the values of then
at_exit 'stop_pid "$tutor_pid"'
# shellcheck disable=SC2016 # expanded at exit, to the values of then
at_exit 'stop_pid "$weston_pid"'

show_on_failure() {
  if [[ -f "$work/$run/stderr" ]]; then
    echo "--- standard error:"
    cat "$work/$run/stderr"
  fi
  if [[ -s "$work/weston.log" ]]; then
    echo "--- weston's output:"
    cat "$work/weston.log"
  fi
}

# Starts the tutor in a directory of its own holding the file given, with
# the environment given before the program.
start() {
  run=$1
  local bytes=$2
  shift 2
  mkdir -p "$work/$run"
  printf '%b' "$bytes" >"$work/$run/TBW-QSTP.CFG"
  (cd "$work/$run" && exec env "$@" "$program" --window </dev/null >/dev/null 2>"$work/$run/stderr") &
  tutor_pid=$!
}

wait_for_window() { find_window 10 --name '^Tablewright-Quickstep$'; }

expect_end() {
  wait_for_exit "$tutor_pid" 10
  tutor_pid=""
  [[ "$child_status" == "$1" ]] || fail "exit status $child_status, wanted $1"
}

weston_listens() { [[ -S "$work/runtime/twq-display-test" ]]; }

# Whether the EGA/VGA title shows in its blue on weston's output.
title_on_weston() {
  import -window root "$work/shot.png" 2>/dev/null &&
    [[ $(convert "$work/shot.png" -format '%[hex:p{600,450}]' info:) == 0000AA* ]]
}

expect_file() {
  [[ $(od -An -tx1 "$work/$run/TBW-QSTP.CFG" | tr -d ' \n') == "$1" ]] ||
    fail "the file holds $(od -An -tx1 "$work/$run/TBW-QSTP.CFG")"
}

# A display of its own for each run that ends it.
start_xvfb 800x600
for case in "destroyed-at-the-question: 0" "destroyed-on-the-title: 3"; do
  kind=${case##*: }
  start "${case%%:*}" " $kind \r\n" DISPLAY="$DISPLAY"
  wait_for_window
  sleep 1
  xdotool windowclose "$window"
  expect_end 0
  [[ ! -s "$work/$run/stderr" ]] || fail "it said: $(cat "$work/$run/stderr")"
  expect_file "203${kind}200d0a"
done

run=server-ended
start "$run" ' 3 \r\n' DISPLAY="$DISPLAY"
wait_for_window
stop_xvfb
expect_end 1
[[ $(cat "$work/$run/stderr") == "tablewright-quickstep: the display was closed" ]] ||
  fail "it said: $(cat "$work/$run/stderr")"
expect_file 2033200d0a

run=compositor-ended
start_xvfb 800x600
mkdir -m 700 "$work/runtime"
XDG_RUNTIME_DIR="$work/runtime" weston --no-config --idle-time=0 --backend=x11-backend.so \
  --socket=twq-display-test --width=640 --height=480 >"$work/weston.log" 2>&1 &
weston_pid=$!
wait_for --every 0.05 10 "weston gave no socket" weston_listens
# On Wayland the window's surface is a texture that Mesa's llvmpipe draws,
# and LLVM's registering of the code it compiles deadlocks with
# AddressSanitizer's slow unwinding of every allocation (both hold the
# unwinder's lock): a sanitized tutor unwinds fast here.
start "$run" ' 3 \r\n' -u DISPLAY WAYLAND_DISPLAY=twq-display-test XDG_RUNTIME_DIR="$work/runtime" \
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:fast_unwind_on_malloc=1"
wait_for --every 0.2 30 "the title never showed on weston" title_on_weston
running "$tutor_pid" || fail "the tutor did not start on weston"
stop_pid "$weston_pid"
weston_pid=""
expect_end 1
[[ $(cat "$work/$run/stderr") == "tablewright-quickstep: the display was closed" ]] ||
  fail "it said: $(cat "$work/$run/stderr")"
expect_file 2033200d0a
echo "window display: all runs passed"
