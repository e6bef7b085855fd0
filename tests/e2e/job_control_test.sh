#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The tutor started from an interactive shell with job control, in tmux:
# stopped by kill -TSTP and by Ctrl+Z, it gives the terminal back to the
# shell; continued with fg, it takes the terminal again, draws its screen
# anew and reads keys raw, without Enter.
set -euo pipefail
export LC_ALL=C.UTF-8

program=$(realpath "$1")
dir=$(mktemp -d)
socket="twq-jobs-$$"
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$dir"' EXIT

screen() { tmux -L "$socket" capture-pane -p -t tutor; }
pane() { tmux -L "$socket" display-message -p -t tutor "$1"; }
keys() { tmux -L "$socket" send-keys -t tutor "$@"; }

fail() {
  echo "FAIL: $*" >&2
  screen >&2 || true
  exit 1
}

wait_for() {
  local deadline=$((SECONDS + 20))
  until [[ "$(screen)" == *"$1"* ]]; do
    ((SECONDS < deadline)) || fail "\"$1\" never appeared"
    sleep 0.1
  done
}

# The shell has the terminal back as it left it.
expect_stopped() {
  wait_for "Stopped"
  [[ "$(pane '#{alternate_on}')" == 0 ]] || fail "still on the alternate screen while stopped"
  [[ "$(pane '#{cursor_flag}')" == 1 ]] || fail "the cursor stays hidden while stopped"
  keys -l "stty -g > stty.stopped; echo checked-\$((6*7))"
  keys Enter
  wait_for "checked-42"
  cmp -s "$dir/stty.before" "$dir/stty.stopped" || fail "stty -g while stopped differs"
}

# Back in the foreground: the whole screen again, keys raw.
expect_continued() {
  wait_for "Pick a number from 1-4"
  [[ "$(pane '#{alternate_on}')" == 1 ]] || fail "not on the alternate screen after fg"
  [[ "$(screen)" != *"checked-42"* ]] || fail "the shell's lines stay on the tutor's screen"
}

printf ' 1 \r\n' >"$dir/TBW-QSTP.CFG"
tmux -L "$socket" -f /dev/null new-session -d -s tutor -x 80 -y 25 -c "$dir" \
  env -u DISPLAY -u WAYLAND_DISPLAY TERM=xterm-256color PS1='$ ' bash --norc --noprofile -i
# Each fg notes the status it returns: 148 for a stop, the tutor's own at
# its end.
keys -l "stty -g > stty.before; '$program' & echo \$! > pid; fg; echo \$? > status.1"
keys Enter
wait_for "WOULD YOU LIKE INSTRUCTIONS"
keys -l n
keys Enter
wait_for "Pick a number from 1-4"

kill -TSTP "$(cat "$dir/pid")"
expect_stopped
keys -l "fg; echo \$? > status.2"
keys Enter
expect_continued

keys C-z
expect_stopped
keys -l "fg; echo \$? > status"
keys Enter
expect_continued
# One key, no Enter: the terminal is raw again.
keys 1
wait_for "HOW MANY PROBLEMS DO YOU WANT TO DO"

kill -TERM "$(cat "$dir/pid")"
deadline=$((SECONDS + 10))
until [[ -s "$dir/status" ]]; do
  ((SECONDS < deadline)) || fail "the tutor did not end"
  sleep 0.1
done
[[ "$(cat "$dir/status.1") $(cat "$dir/status.2") $(cat "$dir/status")" == "148 148 0" ]] ||
  fail "fg returned $(cat "$dir"/status.1 "$dir"/status.2 "$dir"/status | tr '\n' ' ')"
keys -l "stty -g > stty.after"
keys Enter
sleep 0.5
cmp -s "$dir/stty.before" "$dir/stty.after" || fail "stty -g changed"
echo "job control: all runs passed"
