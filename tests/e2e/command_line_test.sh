#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program's command line: help and version on standard output with
# status 0; an unknown option as one line and the hint, status 2; --window
# without a display fails with status 1 and says why; a TWQ_GRAPHICS that
# names no protocol ends the start alike with one line and status 2, the
# terminal untouched; and --terminal with
# -C runs in the terminal even with a desktop at hand (a live Xvfb display),
# in a directory it creates, where the first start writes its file.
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

run=unknown-graphics
(cd "$root" && env -u DISPLAY -u WAYLAND_DISPLAY TWQ_GRAPHICS=auto "$program") \
  </dev/null >"$root/out" 2>"$root/err" && status=0 || status=$?
((status == 2)) || fail "status $status"
[[ ! -s "$root/out" ]] || fail "wrote to standard output: $(cat "$root/out")"
expected="tablewright-quickstep: TWQ_GRAPHICS is 'auto', which is none of kitty, sixel, iterm2 and\
 blocks (unset, the terminal is asked)"
[[ $(cat "$root/err") == "$expected" ]] || fail "$(cat "$root/err")"

# In a terminal: nothing is drawn and its settings stay as they were.
printf 'set -g status off\n' >"$root/tmux.conf"
in_tmux -f "$root/tmux.conf" new-session -d -s graphics -x 80 -y 25 -c "$root" \
  "stty -g >before; printf 'ready\\n'; env -u DISPLAY -u WAYLAND_DISPLAY TWQ_GRAPHICS=Sixel \
   '$program' --terminal 2>err; echo \$? >status; stty -g >after; sleep 30"
deadline=$((SECONDS + 10))
until [[ -s "$root/after" ]]; do
  ((SECONDS < deadline)) || fail "the tutor did not end in the terminal"
  sleep 0.05
done
[[ $(cat "$root/status") == 2 ]] || fail "status $(cat "$root/status") in the terminal"
cmp -s "$root/before" "$root/after" || fail "the terminal's settings changed"
[[ $(in_tmux capture-pane -p -t graphics | grep -cv '^$') == 1 ]] ||
  fail "the terminal shows more than before: $(in_tmux capture-pane -p -t graphics)"
[[ $(in_tmux display-message -p -t graphics '#{alternate_on}') == 0 ]] ||
  fail "the alternate screen is on"
grep -q "^tablewright-quickstep: TWQ_GRAPHICS is 'Sixel'" "$root/err" || fail "$(cat "$root/err")"
in_tmux kill-session -t graphics

run=window-without-display
answer --window
((status == 1)) || fail "status $status"
grep -q '^tablewright-quickstep: cannot open a window: ' "$root/err" || fail "$(cat "$root/err")"
[[ ! -e "$root/TBW-QSTP.CFG" ]] || fail "wrote a configuration file without a run"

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
echo "command line: all runs passed"
