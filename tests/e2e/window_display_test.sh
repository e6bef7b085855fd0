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
work=$(mktemp -d)
pids=()
tutor_pid=""
run=setup

stop_all() {
  for pid in "$tutor_pid" "${pids[@]}"; do
    [[ -z "$pid" ]] || kill "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap stop_all EXIT

fail() {
  echo "FAIL ($run): $*" >&2
  if [[ -f "$work/$run/stderr" ]]; then
    echo "--- standard error:" >&2
    cat "$work/$run/stderr" >&2
  fi
  exit 1
}

# A display of its own for each run, as one run ends it.
start_display() {
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
  xvfb_pid=$!
  pids+=("$xvfb_pid")
  local deadline=$((SECONDS + 10))
  until [[ -s "$work/display" ]]; do
    ((SECONDS < deadline)) || fail "Xvfb gave no display number"
    sleep 0.05
  done
  export DISPLAY=":$(head -n 1 "$work/display")"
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

wait_for_window() {
  timeout 10 xdotool search --sync --onlyvisible --name '^Tablewright-Quickstep$' | head -n 1 ||
    fail "no window"
}

expect_end() {
  local wanted=$1 deadline=$((SECONDS + 10))
  while kill -0 "$tutor_pid" 2>/dev/null; do
    ((SECONDS < deadline)) || fail "still running"
    sleep 0.05
  done
  local status=0
  wait "$tutor_pid" || status=$?
  tutor_pid=""
  [[ "$status" == "$wanted" ]] || fail "exit status $status, wanted $wanted"
}

expect_file() {
  [[ $(od -An -tx1 "$work/$run/TBW-QSTP.CFG" | tr -d ' \n') == "$1" ]] ||
    fail "the file holds $(od -An -tx1 "$work/$run/TBW-QSTP.CFG")"
}

start_display
for case in "destroyed-at-the-question: 0" "destroyed-on-the-title: 3"; do
  kind=${case##*: }
  start "${case%%:*}" " $kind \r\n" DISPLAY="$DISPLAY"
  window=$(wait_for_window)
  sleep 1
  xdotool windowclose "$window"
  expect_end 0
  [[ ! -s "$work/$run/stderr" ]] || fail "it said: $(cat "$work/$run/stderr")"
  expect_file "203${kind}200d0a"
done

run=server-ended
start "$run" ' 3 \r\n' DISPLAY="$DISPLAY"
wait_for_window >/dev/null
kill "$xvfb_pid"
expect_end 1
[[ $(cat "$work/$run/stderr") == "tablewright-quickstep: the display was closed" ]] ||
  fail "it said: $(cat "$work/$run/stderr")"
expect_file 2033200d0a

run=compositor-ended
start_display
mkdir -p -m 700 "$work/runtime"
XDG_RUNTIME_DIR="$work/runtime" weston --no-config --idle-time=0 --backend=x11-backend.so \
  --socket=twq-display-test --width=640 --height=480 >"$work/weston.log" 2>&1 &
weston_pid=$!
pids+=("$weston_pid")
deadline=$((SECONDS + 10))
until [[ -S "$work/runtime/twq-display-test" ]]; do
  ((SECONDS < deadline)) || fail "weston gave no socket: $(cat "$work/weston.log")"
  sleep 0.05
done
# On Wayland the window's surface is a texture that Mesa's llvmpipe draws,
# and LLVM's registering of the code it compiles deadlocks with
# AddressSanitizer's slow unwinding of every allocation (both hold the
# unwinder's lock): a sanitized tutor unwinds fast here.
start "$run" ' 3 \r\n' -u DISPLAY WAYLAND_DISPLAY=twq-display-test XDG_RUNTIME_DIR="$work/runtime" \
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:fast_unwind_on_malloc=1"
# Up once the EGA/VGA title shows in its blue on weston's output.
deadline=$((SECONDS + 30))
until import -window root "$work/shot.png" 2>/dev/null &&
  [[ $(convert "$work/shot.png" -format '%[hex:p{600,450}]' info:) == 0000AA* ]]; do
  ((SECONDS < deadline)) || fail "the title never showed on weston"
  sleep 0.2
done
kill -0 "$tutor_pid" 2>/dev/null || fail "the tutor did not start on weston"
kill "$weston_pid"
expect_end 1
[[ $(cat "$work/$run/stderr") == "tablewright-quickstep: the display was closed" ]] ||
  fail "it said: $(cat "$work/$run/stderr")"
expect_file 2033200d0a
echo "window display: all runs passed"
