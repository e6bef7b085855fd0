#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The harness of lib.sh ends what a script starts, pass or fail: small
# scripts on it start a process that would outlive them (one in a session
# of its own, as a tmux server or a terminal's shell is; one under a parent
# that does not pass its end on, as `script` under a terminal does), and
# each must end with that process gone, and fail where it left one.
# The program's path, given to every e2e script, is not needed here.
set -euo pipefail

# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
lib=$(realpath "$(dirname "$0")/lib.sh")
run=setup

# name | what the script does after sourcing lib.sh, with its pid file in
# $1 | its exit status | whether it must say it left a process running.
# shellcheck disable=SC2016 # the bodies are the inner scripts' own text
cases=(
  'left in a session of its own|setsid sleep 600 & echo $! >"$1"|1|yes'
  'left, then a failure|setsid sleep 600 & echo $! >"$1"; fail "on purpose"|1|yes'
  'ended by its script|sleep 600 & echo $! >"$1"; stop_pid $!|0|no'
  'under a parent ended|bash -c "sleep 600 & echo \$! >\"$1\"; exec sleep 601" & sleep 0.5; stop_pid $!|0|no'
  'under a parent left|bash -c "setsid sleep 600 & echo \$! >\"$1\"; exec sleep 601" & sleep 0.5|1|yes'
)

for entry in "${cases[@]}"; do
  IFS='|' read -r run body wanted_status says_left <<<"$entry"
  dir="$work/${run// /-}"
  mkdir -p "$dir"
  printf 'set -euo pipefail\nsource "%s"\n%s\n' "$lib" "$body" >"$dir/script.sh"
  status=0
  # The inner script's end must not hang on the sleep holding its output.
  bash "$dir/script.sh" "$dir/pid" >"$dir/output" 2>&1 </dev/null || status=$?
  [[ "$status" == "$wanted_status" ]] ||
    fail "exit status $status, wanted $wanted_status: $(cat "$dir/output")"
  if [[ "$says_left" == yes ]]; then
    grep -q "left [0-9]* process(es) running" "$dir/output" || fail "no word of it: $(cat "$dir/output")"
  elif grep -q "left .* running" "$dir/output"; then
    fail "a leftover was reported: $(cat "$dir/output")"
  fi
  [[ -s "$dir/pid" ]] || fail "the script gave no pid: $(cat "$dir/output")"
  left=$(cat "$dir/pid")
  ended "$left" || fail "process $left still runs"
done
echo "harness: every case passed"
