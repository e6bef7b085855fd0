#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The results log as a parent meets it, in tmux at 80x25 without a display:
# a level-1 run of two problems (one right at the first try, one never
# right) ends through the results and leaves its line; a run ended by
# SIGTERM at its first problem leaves a line of its own; one that finds a
# folder in the log's place says so on standard error and nothing else
# changes; the problems log holds a line for each problem that ended; then
# --progress in the terminal shows the day's facts and table fitted to the
# pane, --progress --all the chart in colour too, and piped shows the
# whole text without a chart.
set -euo pipefail
export LC_ALL=C.UTF-8

program=$(realpath "$1")
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
kept="$work/kept"
run=setup

cursor() { pane_value '#{cursor_flag} #{cursor_y} #{cursor_x}'; }
status_written() { [[ -s "$work/status" ]]; }

# A shell in a fresh 80x25 session of the script's tmux server runs the
# program with the arguments in the foreground, its pid in ./pid and its
# status in ./status.
start() {
  run=$1
  shift
  rm -f "$work/pid" "$work/status"
  start_tmux "$run" 80x25 "$work" \
    env -u DISPLAY -u WAYLAND_DISPLAY TERM=xterm-256color bash --norc --noprofile
  send_keys -l "PS1='> '; bash -c 'echo \$\$ > pid; exec \"\$0\" \"\$@\"' '$program' $*; echo \$? > status"
  send_keys Enter
}

expect_status() {
  wait_for 20 "the program's exit status never came" status_written
  [[ "$(cat "$work/status")" == "$1" ]] || fail "exit status $(cat "$work/status"), wanted $1"
}

to_level_1() {
  wait_for_text "WOULD YOU LIKE INSTRUCTIONS"
  type_line n
  wait_for_text "Pick a number from 1-4"
  send_keys 1
  wait_for_text "HOW MANY PROBLEMS DO YOU WANT TO DO"
  type_line "$1"
}

# Whether problem N stands with the cursor at its answer, the feedback of
# the try before gone.
answer_awaited() {
  [[ "$(screen_text | sed -n 5p)" == *"PROBLEM # $1" && "$(screen_text)" != *"You got it"* &&
    "$(cursor)" == "1 12 41" ]]
}
await_answer() { wait_for 20 "problem $1 never waited for its answer" answer_awaited "$1"; }

product_on_screen() {
  local first second
  first=$(screen_text | sed -n 10p)
  second=$(screen_text | sed -n 11p)
  echo $((${first:42:1} * ${second:42:1}))
}

# The log's lines after the header, without their end times, start times
# and learners.
logged() { tail -n +2 "$kept/TBW-QSTP.TSV" | cut -f 2-18; }

mkdir -p "$kept"
printf ' 1 \r\n' >"$kept/TBW-QSTP.CFG"

start results -C kept
to_level_1 2
await_answer 1
type_line "$(product_on_screen)"
for _ in 1 2 3; do
  await_answer 2
  type_line 0
done
wait_for_text "Do you want to practice again?"
type_line n
wait_for_text "Press the <Enter/Return> Key"
send_keys Enter
expect_status 0
[[ "$(head -n 1 "$kept/TBW-QSTP.TSV")" == "end time"$'\t'"display"$'\t'"ending"$'\t'* ]] ||
  fail "no header: $(cat "$kept/TBW-QSTP.TSV")"
zeros=$'\t0\t0\t0\t0\t0'
[[ "$(logged)" == $'Monochrome\tresults\t2\t1\t0\t0\t1'"$zeros$zeros" ]] ||
  fail "the log holds: $(cat "$kept/TBW-QSTP.TSV")"
today=$(date +%F)
tail -n 1 "$kept/TBW-QSTP.TSV" | grep -qE "^${today}T[0-9]{2}:[0-9]{2}:[0-9]{2}[+-][0-9]{2}:[0-9]{2}"$'\t' ||
  fail "the end time is not today's in ISO 8601: $(tail -n 1 "$kept/TBW-QSTP.TSV")"
[[ "$(stat -c %a "$kept/TBW-QSTP.TSV")" == 644 ]] || fail "mode $(stat -c %a "$kept/TBW-QSTP.TSV")"
# A line per problem: the first right at the first try, the second never,
# both with the run's start time.
start_time=$(tail -n 1 "$kept/TBW-QSTP.TSV" | cut -f 19)
problems=$(tail -n +2 "$kept/TBW-QSTP-PROBLEMS.TSV" | cut -f 1,2,3,6,9,11)
[[ "$problems" == "$start_time"$'\t\t1\t1\t\t\n'"$start_time"$'\t\t1\tnever\t0\t0' ]] ||
  fail "the problems log holds: $(cat "$kept/TBW-QSTP-PROBLEMS.TSV")"

# Posed, never answered.
start sigterm -C kept
to_level_1 3
await_answer 1
kill -TERM "$(cat "$work/pid")"
expect_status 0
[[ "$(logged | tail -n 1)" == $'Monochrome\tquit\t1\t0\t0\t0\t0'"$zeros$zeros" ]] ||
  fail "the log holds: $(cat "$kept/TBW-QSTP.TSV")"

# A folder in the log's place: the run (broken off at its first problem)
# ends as ever, and one line on standard error says why nothing was kept,
# once the terminal is given back.
mkdir -p "$work/blocked/TBW-QSTP.TSV"
printf ' 1 \r\n' >"$work/blocked/TBW-QSTP.CFG"
start folder-in-its-place -C blocked
to_level_1 1
await_answer 1
send_keys C-c
wait_for_text "Hit any key to return to system"
send_keys x
expect_status 130
# The line is longer than the pane: its rows are read joined.
joined=$(in_tmux capture-pane -p -J -t "$tmux_session")
[[ "$joined" == *"tablewright-quickstep: this run's results could not be added to TBW-QSTP.TSV: a folder has its name"* ]] ||
  fail "no line on standard error for the folder: $joined"
[[ -d "$work/blocked/TBW-QSTP.TSV" && -z "$(ls -A "$work/blocked/TBW-QSTP.TSV")" ]] ||
  fail "the folder in the log's place changed"

# Two runs of today: 2 problems answered, 1 right at the first try.
row="$today     2        2   50%   50%        -     -     -        -     -     -"
start progress-in-the-terminal --progress -C kept
expect_status 0
wait_for_text "Progress, from $kept/TBW-QSTP.TSV:"
fitted=$(in_tmux capture-pane -p -S - -t "$tmux_session")
[[ "$fitted" == *"$row"* ]] || fail "no row for today: $fitted"
[[ "$fitted" == *"Level 1, latest:"* && "$fitted" == *"Missed most, most first:"* ]] ||
  fail "no grid or missed facts: $fitted"
[[ "$fitted" != *"Right at the first try, day by day:"* ]] || fail "a chart that does not fit: $fitted"

start every-day-in-the-terminal --progress --all -C kept
expect_status 0
wait_for_text "Level 3  no problems answered on these days"
# The chart runs past the pane's foot: the table is read off the pane's
# history.
whole=$(in_tmux capture-pane -p -S - -t "$tmux_session")
[[ "$whole" == *"$row"* ]] || fail "no row for today: $whole"
[[ "$whole" == *"Right at the first try, day by day:"* ]] || fail "no chart: $whole"
# 50% of four rows: the two lower ones.
[[ "$whole" == *$'Level 1  100% │\n              │\n              │ ██\n           0% │ ██\n'* ]] ||
  fail "no bar of 50% for level 1: $whole"
[[ "$whole" == *"Level 2  no problems answered on these days"* ]] || fail "level 2: $whole"
coloured=$(in_tmux capture-pane -p -e -S - -t "$tmux_session")
[[ "$coloured" == *$'│ \e[32m██'* ]] || fail "the bar is not green: $(grep -a '0%' <<<"$coloured" | cat -v)"

run=piped
piped=$("$program" --progress -C "$kept" | cat)
[[ "$piped" == *"$row"* ]] || fail "no row for today: $piped"
[[ "$piped" != *"Right at the first try"* && "$piped" != *$'\e'* ]] ||
  fail "a chart or an escape in piped output: $piped"

run=missing
missing=$("$program" --progress -C "$work/nowhere")
[[ "$missing" == "No run has been recorded yet: there is no $work/nowhere/TBW-QSTP.TSV." ]] ||
  fail "$missing"
[[ ! -e "$work/nowhere" ]] || fail "--progress made the directory"
echo "progress: all runs passed"
