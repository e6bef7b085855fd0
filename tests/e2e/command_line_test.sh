#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program's command line: help and version on standard output with
# status 0; an unknown option as one line and the hint, status 2; --window
# without a display fails with status 1 and says why; and --terminal with
# -C runs in the terminal even with a desktop at hand (a live Xvfb display),
# in a directory it creates, where the first start writes its file.
set -euo pipefail
export LC_ALL=C.UTF-8

program=$(realpath "$1")
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
# The program's directory, apart from the harness's files.
root="$work/run"
mkdir "$root"
run=setup

# Runs the program with the arguments; its status, standard output and
# standard error land in $status, $root/out and $root/err.
answer() {
  status=0
  (cd "$root" && env -u DISPLAY -u WAYLAND_DISPLAY "$program" "$@") \
    </dev/null >"$root/out" 2>"$root/err" || status=$?
}

run=help
answer --help
((status == 0)) || fail "status $status"
[[ $(head -n 1 "$root/out") == "Usage: tablewright-quickstep [OPTION]..." ]] || fail "$(cat "$root/out")"
[[ ! -s "$root/err" ]] || fail "wrote to standard error: $(cat "$root/err")"

run=version
answer --version
((status == 0)) || fail "status $status"
grep -qxE 'tablewright-quickstep [0-9]+(\.[0-9]+)*' "$root/out" || fail "$(cat "$root/out")"

run=unknown-option
answer --colour
((status == 2)) || fail "status $status"
[[ ! -s "$root/out" ]] || fail "wrote to standard output: $(cat "$root/out")"
expected="tablewright-quickstep: unknown option '--colour'
Try 'tablewright-quickstep --help' for more information."
[[ $(cat "$root/err") == "$expected" ]] || fail "$(cat "$root/err")"

run=window-without-display
answer --window
((status == 1)) || fail "status $status"
grep -q '^tablewright-quickstep: cannot open a window: ' "$root/err" || fail "$(cat "$root/err")"
[[ ! -e "$root/TBW-QSTP.CFG" ]] || fail "wrote a configuration file without a run"

run=terminal-on-a-desktop
start_xvfb 640x480
start_tmux tutor 80x25 "$root" env DISPLAY="$DISPLAY" TERM=xterm-256color \
  "$program" --terminal -C lessons/class-3
wait_for_text "Choose the type of adapter you are using"
[[ $(od -An -tx1 "$root/lessons/class-3/TBW-QSTP.CFG" | tr -d ' \n') == 2030200d0a ]] ||
  fail "the new directory holds no configuration file of 0"
[[ ! -e "$root/TBW-QSTP.CFG" ]] || fail "the configuration file went into the starting directory"
echo "command line: all runs passed"
