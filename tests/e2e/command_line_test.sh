#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program's command line: help and version on standard output with
# status 0; an unknown option as one line and the hint, status 2; --window
# without a display fails with status 1 and says why; a start without a
# device leaves no directory of -C or --state-directory behind; a relative
# HOME places no state directory; control characters of an argument or a
# path are printed escaped; and --terminal with -C runs in the terminal even
# with a desktop at hand (a live Xvfb display), in a directory it creates,
# where the first start writes its file.
set -euo pipefail
export LC_ALL=C.UTF-8

program=$(realpath "$1")
root=$(mktemp -d)
socket="twq-command-line-$$"
run=setup
xvfb_pid=""

in_tmux() { tmux -L "$socket" "$@"; }
cleanup() {
  in_tmux kill-server 2>/dev/null || true
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$socket"
  if [[ -n "$xvfb_pid" ]]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$root"
}
trap cleanup EXIT

fail() {
  echo "FAIL ($run): $*" >&2
  exit 1
}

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
# The reason follows the colon, whatever SDL says or leaves unsaid.
grep -qE '^tablewright-quickstep: cannot open a window: [^ ].+$' "$root/err" || fail "$(cat "$root/err")"
[[ ! -e "$root/TBW-QSTP.CFG" ]] || fail "wrote a configuration file without a run"

# Starts that fail for want of a device create no directory: neither the one
# of -C nor the state directory.
run=failed-start-leaves-no-directory
answer -C made/by/failed/run --terminal
((status == 1)) || fail "status $status"
grep -q '^tablewright-quickstep: cannot run in the terminal: ' "$root/err" || fail "$(cat "$root/err")"
[[ ! -e "$root/made" ]] || fail "the failed start created $(find "$root/made")"
mkdir "$root/home"
answer_with_home() {
  local home=$1
  shift
  status=0
  (cd "$root" && env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_STATE_HOME HOME="$home" "$program" "$@") \
    </dev/null >"$root/out" 2>"$root/err" || status=$?
}
answer_with_home "$root/home" --state-directory --terminal
((status == 1)) || fail "status $status"
[[ -z $(ls -A "$root/home") ]] || fail "the failed start created $(find "$root/home" -mindepth 1)"

# A relative HOME is no home: the state directory cannot be placed, and
# nothing appears under the starting folder.
run=relative-home
answer_with_home relhome --state-directory --terminal
((status == 1)) || fail "status $status"
expected="tablewright-quickstep: no state directory: neither XDG_STATE_HOME nor HOME is set to an absolute path"
[[ $(cat "$root/err") == "$expected" ]] || fail "$(cat "$root/err")"
[[ ! -e "$root/relhome" ]] || fail "made $(find "$root/relhome")"

# What the command line gave is printed with its control characters
# escaped: a title-setting sequence reaches the terminal as text.
run=escaped-argument
answer $'--\e]2;PWNED\a'
((status == 2)) || fail "status $status"
expected="tablewright-quickstep: unknown option '--\\033]2;PWNED\\a'
Try 'tablewright-quickstep --help' for more information."
[[ $(cat "$root/err") == "$expected" ]] || fail "$(od -c "$root/err")"
! LC_ALL=C grep -q $'[\x01-\x09\x0b-\x1f\x7f]' "$root/err" || fail "a control character came through: $(od -c "$root/err")"

run=terminal-on-a-desktop
: >"$root/display"
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$root/display" 2>"$root/xvfb.log" &
xvfb_pid=$!
deadline=$((SECONDS + 10))
until [[ -s "$root/display" ]]; do
  kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$root/xvfb.log")"
  ((SECONDS < deadline)) || fail "Xvfb gave no display number"
  sleep 0.05
done
printf 'set -g status off\n' >"$root/tmux.conf"
in_tmux -f "$root/tmux.conf" new-session -d -s tutor -x 80 -y 25 -c "$root" \
  env DISPLAY=":$(head -n 1 "$root/display")" TERM=xterm-256color \
  "$program" --terminal -C lessons/class-3
deadline=$((SECONDS + 20))
until in_tmux capture-pane -p -t tutor | grep -qF "Choose the type of adapter you are using"; do
  ((SECONDS < deadline)) || fail "no adapter question in the terminal: $(in_tmux capture-pane -p -t tutor)"
  sleep 0.1
done
[[ $(od -An -tx1 "$root/lessons/class-3/TBW-QSTP.CFG" | tr -d ' \n') == 2030200d0a ]] ||
  fail "the new directory holds no configuration file of 0"
[[ ! -e "$root/TBW-QSTP.CFG" ]] || fail "the configuration file went into the starting directory"
in_tmux kill-session -t tutor

# A directory that cannot be made, below a file whose name holds an escape
# sequence: the terminal is given back first, then one line names the path
# with the sequence shown as text.
run=directory-through-a-file
: >"$root/clash"$'\e[31m'
in_tmux -f "$root/tmux.conf" new-session -d -s refused -x 80 -y 25 -c "$root" \
  sh -c "TERM=xterm-256color '$program' --terminal -C \"\$(printf 'clash\\033[31m')/lesson\" \
    2>'$root/err'; echo \$? >'$root/status'"
deadline=$((SECONDS + 20))
until [[ -s "$root/status" ]]; do
  ((SECONDS < deadline)) || fail "the tutor did not end: $(in_tmux capture-pane -p -t refused)"
  sleep 0.1
done
[[ $(cat "$root/status") == 1 ]] || fail "status $(cat "$root/status")"
grep -qF "tablewright-quickstep: cannot run in 'clash\\033[31m/lesson': " "$root/err" ||
  fail "$(od -c "$root/err")"
! LC_ALL=C grep -q $'\e' "$root/err" || fail "the escape came through: $(od -c "$root/err")"
echo "command line: all runs passed"
