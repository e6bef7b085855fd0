#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The tutor started from an interactive shell with job control, in tmux:
# stopped by kill -TSTP and by Ctrl+Z, it gives the terminal back to the
# shell; continued with fg, it takes the terminal again, draws its screen
# anew and reads keys raw, without Enter. Started with & or continued with
# bg, it takes nothing of the terminal until it is in the foreground.
set -euo pipefail
export LC_ALL=C.UTF-8

program=$(realpath "$1")
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
dir=$work

# Whether the process is stopped (state T in /proc/PID/stat).
stopped() { [[ "$(cut -d' ' -f3 "/proc/$1/stat" 2>/dev/null)" == T ]]; }

# The shell has the terminal back as it left it.
expect_stopped() {
  wait_for_text "Stopped"
  [[ "$(pane_value '#{alternate_on}')" == 0 ]] || fail "still on the alternate screen while stopped"
  [[ "$(pane_value '#{cursor_flag}')" == 1 ]] || fail "the cursor stays hidden while stopped"
  type_line "stty -g > stty.stopped; echo checked-\$((6*7))"
  wait_for_text "checked-42"
  cmp -s "$dir/stty.before" "$dir/stty.stopped" || fail "stty -g while stopped differs"
}

# Back in the foreground: the whole screen again, keys raw.
expect_continued() {
  wait_for_text "Pick a number from 1-4"
  [[ "$(pane_value '#{alternate_on}')" == 1 ]] || fail "not on the alternate screen after fg"
  ! screen_shows "checked-42" || fail "the shell's lines stay on the tutor's screen"
}

printf ' 1 \r\n' >"$dir/TBW-QSTP.CFG"
# The interactive shell keeps no history of the test's lines.
start_tmux tutor 80x25 "$dir" env -u DISPLAY -u WAYLAND_DISPLAY TERM=xterm-256color PS1='$ ' \
  HISTFILE= bash --norc --noprofile -i
# Each fg notes the status it returns: 148 for a stop, the tutor's own at
# its end.
type_line "stty -g > stty.before; '$program' & echo \$! > pid; fg; echo \$? > status.1"
wait_for_text "WOULD YOU LIKE INSTRUCTIONS"
type_line n
wait_for_text "Pick a number from 1-4"

kill -TSTP "$(cat "$dir/pid")"
expect_stopped
type_line "fg; echo \$? > status.2"
expect_continued

send_keys C-z
expect_stopped
# Continued in the background (bg), it stops again before it takes the
# terminal back.
type_line "bg"
wait_for 10 "continued in the background, the tutor was not stopped again" stopped "$(cat "$dir/pid")"
sleep 0.3
[[ "$(pane_value '#{alternate_on}')" == 0 ]] ||
  fail "continued in the background, the tutor took the alternate screen"
type_line "fg; echo \$? > status"
expect_continued
# One key, no Enter: the terminal is raw again.
send_keys 1
wait_for_text "HOW MANY PROBLEMS DO YOU WANT TO DO"

kill -TERM "$(cat "$dir/pid")"
wait_for 10 "the tutor did not end" test -s "$dir/status"
[[ "$(cat "$dir/status.1") $(cat "$dir/status.2") $(cat "$dir/status")" == "148 148 0" ]] ||
  fail "fg returned $(cat "$dir"/status.1 "$dir"/status.2 "$dir"/status | tr '\n' ' ')"
type_line "stty -g > stty.after"
sleep 0.5
cmp -s "$dir/stty.before" "$dir/stty.after" || fail "stty -g changed"

# Started in the background, the tutor asks the terminal nothing and takes
# nothing of it until the shell brings it to the foreground: the terminal's
# answers would land on the shell's line.
run=background
in_tmux pipe-pane -t tutor -O "cat > '$dir/background.output'"
type_line "clear; '$program' --terminal & echo \$! > pid.background"
wait_for 10 "the background job did not start" test -s "$dir/pid.background"
wait_for 10 "the background job was not stopped" stopped "$(cat "$dir/pid.background")"
# The shell tells of the stop at its next prompt.
type_line "echo checked-\$((6*7))"
wait_for_text "checked-42"
wait_for_text "Stopped"
[[ "$(pane_value '#{alternate_on}')" == 0 ]] || fail "the background job took the alternate screen"
! screen_shows "command not found" || fail "the terminal's answers went to the shell"
! grep -qaF $'\e[c' "$dir/background.output" || fail "the background job asked the terminal"
type_line "fg; echo \$? > status.background"
wait_for_text "WOULD YOU LIKE INSTRUCTIONS"
grep -qaF $'\e[c' "$dir/background.output" || fail "the tutor in the foreground asked nothing"
kill -TERM "$(cat "$dir/pid.background")"
wait_for 10 "the tutor did not end" test -s "$dir/status.background"
[[ "$(cat "$dir/status.background")" == 0 ]] || fail "fg returned $(cat "$dir/status.background")"
type_line "stty -g > stty.after"
sleep 0.5
cmp -s "$dir/stty.before" "$dir/stty.after" || fail "stty -g changed"
echo "job control: all runs passed"
