#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The tutor in its window under Xvfb, sent the signals a parent's shell may
# send: SIGTERM, SIGHUP and SIGINT end it at once with status 0, at its key
# wait and while it is blocked opening its file (a FIFO of that name), and
# in the middle of a drill the run's line of the results log is written
# first; SIGPIPE and SIGXFSZ are ignored.
set -euo pipefail

program=$(realpath "$1")
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
run=setup
tutor_pid=""
# shellcheck disable=SC2016 # expanded at exit, to the values of then
at_exit 'stop_pid "$tutor_pid" KILL'

start_xvfb 800x600

# Starts the tutor in a directory of its own, its file a FIFO or EgaVga.
start() {
  run=$1
  local dir="$work/$run"
  mkdir -p "$dir"
  if [[ "$2" == fifo ]]; then
    mkfifo "$dir/TBW-QSTP.CFG"
  else
    printf ' 3 \r\n' >"$dir/TBW-QSTP.CFG"
  fi
  (cd "$dir" && exec "$program" </dev/null >/dev/null 2>"$dir/stderr") &
  tutor_pid=$!
  xdotool search --sync --onlyvisible --name '^Tablewright-Quickstep$' >/dev/null 2>&1 &
  local search=$!
  sleep 2
  kill "$search" 2>/dev/null || true
  running "$tutor_pid" || fail "the tutor did not start: $(cat "$dir/stderr")"
}

expect_end() {
  wait_for_exit "$tutor_pid" 3
  tutor_pid=""
  [[ "$child_status" == "$1" ]] || fail "exit status $child_status, wanted $1"
}

for request in TERM HUP INT; do
  start "$request-at-a-wait" egavga
  kill -"$request" "$tutor_pid"
  expect_end 0
  start "$request-opening-its-file" fifo
  kill -"$request" "$tutor_pid"
  expect_end 0
done
# A request to end in the middle of a drill: the run's line goes to the
# results log before the tutor ends. The keys are typed ahead through the
# title and the credits, which pass on their own in 10 s.
run=TERM-in-a-drill
dir="$work/$run"
mkdir -p "$dir"
printf ' 1 \r\n' >"$dir/TBW-QSTP.CFG"
(cd "$dir" && exec "$program" </dev/null >/dev/null 2>"$dir/stderr") &
tutor_pid=$!
window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Tablewright-Quickstep$' |
  head -n 1) || fail "no window appeared"
xdotool windowfocus --sync "$window"
xdotool type --delay 50 n
xdotool key Return
xdotool type --delay 50 11
xdotool key Return
sleep 15
kill -TERM "$tutor_pid"
expect_end 0
# The counts; the run's start and learner follow them.
[[ "$(tail -n +2 "$dir/TBW-QSTP.TSV" | cut -f 2-18)" == $'Monochrome\tquit\t1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0' ]] ||
  fail "the results log holds: $(cat "$dir/TBW-QSTP.TSV" 2>&1)"

for ignored in PIPE XFSZ; do
  start "$ignored-ignored" egavga
  kill -"$ignored" "$tutor_pid"
  sleep 0.5
  running "$tutor_pid" || fail "SIG$ignored ended the tutor"
  kill -TERM "$tutor_pid"
  expect_end 0
done
echo "window signals: all runs passed"
