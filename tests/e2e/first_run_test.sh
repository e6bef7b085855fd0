#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A new learner's first starts of the real program in a terminal (tmux,
# 80x25, no graphical display): from an empty directory the adapter
# question, the title, credits, instructions and menu, the end through the
# closing screen, and the file holding the kind typed; a second start that
# goes straight to the title; a configuration file that cannot be read,
# which ends with the report on the screen, a line on standard error and a
# failing exit status; and a hundred leftovers of killed saves, which a
# start clears, but for the one another writer holds.
set -euo pipefail
export LC_ALL=C.UTF-8

program=$(realpath "$1")
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
run=setup

# Starts the program from a shell in the directory, standard error and the
# exit status kept in files beside it. The shell is up before the program
# starts: a program that ends at once could otherwise beat the pane's setup,
# and its last screen would be lost.
start() {
  run=$1
  rm -f "$work/status" "$work/stderr"
  start_tmux "$3" 80x25 "$2" env -u DISPLAY -u WAYLAND_DISPLAY TERM=xterm-256color PS1='$ ' \
    bash --norc --noprofile
  wait_for_text '$'
  type_line "clear; $(printf %q "$program") 2>$(printf %q "$work/stderr");\
 echo \$? >$(printf %q "$work/status")"
}

# The exit status, once the program has ended.
exit_status() {
  wait_for 30 "the program did not end" test -s "$work/status"
  cat "$work/status"
}

# Which of two texts appears first.
first_of() {
  local deadline=$((SECONDS + 20)) shown
  for (( ; ; )); do
    shown=$(screen_text)
    [[ "$shown" == *"$1"* ]] && { printf '%s' "$1"; return; }
    [[ "$shown" == *"$2"* ]] && { printf '%s' "$2"; return; }
    ((SECONDS < deadline)) || fail "neither \"$1\" nor \"$2\" appeared"
    sleep 0.05
  done
}

expect_file_bytes() {
  local found
  found=$(od -An -tx1 "$1" | tr -d ' \n')
  [[ "$found" == "$2" ]] || fail "$1 holds $found, not $2"
}

# Title, credits, the instructions question answered (and for any answer
# but n the instructions page), the menu and End Program.
title_to_end() {
  wait_for_text ">>> Tablewright-Quickstep <<<"
  wait_for_text "CREDITS:"
  wait_for_text "WOULD YOU LIKE INSTRUCTIONS [Y/N]?"
  send_keys "$1" Enter
  if [[ "$1" != n ]]; then
    wait_for_text "*** INSTRUCTIONS ***"
    send_keys Enter
  fi
  wait_for_text "<<Pick a number from 1-4>>"
  send_keys 4
  wait_for_text "THANK YOU FOR USING .........."
  [[ "$(exit_status)" == 0 ]] || fail "exit status $(cat "$work/status")"
  [[ ! -s "$work/stderr" ]] || fail "standard error: $(cat "$work/stderr")"
}

mkdir "$work/learner"

start "first start" "$work/learner" first
question="Choose the type of adapter you are using"
title=">>> Tablewright-Quickstep <<<"
[[ "$(first_of "$question" "$title")" == "$question" ]] || fail "the title came before the question"
send_keys 1
title_to_end y
expect_file_bytes "$work/learner/TBW-QSTP.CFG" 2031200d0a

start "second start" "$work/learner" second
[[ "$(first_of "$question" "$title")" == "$title" ]] || fail "the question came again"
title_to_end n
expect_file_bytes "$work/learner/TBW-QSTP.CFG" 2031200d0a

# A directory where the file should be cannot be read as the file: code 75
# at the reading of the configuration.
mkdir -p "$work/broken/TBW-QSTP.CFG"
start "broken file" "$work/broken" broken
status=$(exit_status)
[[ "$status" == 75 ]] || fail "exit status $status, not 75"
[[ "$(cat "$work/stderr")" == "tablewright-quickstep: error 75 (Path/File access error) at 10" ]] ||
  fail "standard error: $(cat "$work/stderr")"
# The text screen stays in the terminal, the report on its first row.
screen_text | head -1 | grep -qE '^ 75 {12}10 *$' || fail "no report on the screen"
[[ -d "$work/broken/TBW-QSTP.CFG" ]] || fail "the directory was touched"

# A hundred new contents that killed saves left beside a missing file: the
# start clears them, the first save works, and only the file remains. A file
# another writer holds locked (flock, as the tutor's own saves do) stays.
mkdir "$work/killed"
for number in "" $(seq 1 99); do
  printf ' 3 ' >"$work/killed/TBW-QSTP.CFG.new$number"
done
# The lock is held by the process that sleeps, so that ending it frees the
# lock, and the test's output stays free of it.
(exec 9>"$work/killed/TBW-QSTP.CFG.new424242" && flock 9 && exec sleep 600) </dev/null \
  >/dev/null 2>&1 &
holder=$!
# shellcheck disable=SC2016 # expanded at exit, to the values of then
at_exit 'stop_pid "$holder"'
start "leftovers of killed saves" "$work/killed" killed
wait_for_text "$question"
send_keys 2
title_to_end n
stop_pid "$holder"
expect_file_bytes "$work/killed/TBW-QSTP.CFG" 2032200d0a
left=$(cd "$work/killed" && ls)
[[ "$left" == $'TBW-QSTP.CFG\nTBW-QSTP.CFG.new424242' ]] || fail "the folder holds: $left"

echo "first run: all starts passed"
