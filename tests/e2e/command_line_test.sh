#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program's command line: help and version on standard output with
# status 0; an unknown option as one line and the hint, status 2; --window
# without a display fails with status 1 and says why; a TWQ_GRAPHICS that
# names no protocol ends the start alike with one line and status 2, the
# terminal untouched; a start without a device leaves no directory of -C or
# --state-directory behind; a relative HOME places no state directory;
# control characters of an argument or a path are printed escaped; and
# --terminal with -C runs in the terminal even with a desktop at hand (a
# live Xvfb display), in a directory it creates, where the first start
# writes its file.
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

run="window-without-display"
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
start_xvfb 640x480
start_tmux tutor 80x25 "$root" env DISPLAY="$DISPLAY" TERM=xterm-256color \
  "$program" --terminal -C lessons/class-3
wait_for_text "Choose the type of adapter you are using"
[[ $(od -An -tx1 "$root/lessons/class-3/TBW-QSTP.CFG" | tr -d ' \n') == 2030200d0a ]] ||
  fail "the new directory holds no configuration file of 0"
[[ ! -e "$root/TBW-QSTP.CFG" ]] || fail "the configuration file went into the starting directory"
in_tmux kill-session -t tutor

# A directory that cannot be made, below a file whose name holds an escape
# sequence: the terminal is given back first, then one line names the path
# with the sequence shown as text.
run="directory-through-a-file"
: >"$root/clash"$'\e[31m'
rm -f "$root/status"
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
