#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The manual's ENVIRONMENT names every variable the program reads: each
# name given to getenv, or to the terminal's own reader of the environment,
# in src/ must stand in that section as *NAME*.
#
#   manual_test.sh SOURCE_DIR
set -euo pipefail
root=$1
manual="$root/docs/man/tablewright-quickstep.6.scd.in"
section=$(sed -n '/^# ENVIRONMENT/,/^# [A-Z]/p' "$manual")
read_names=$(grep -rhoE '(getenv|variable|environmentValue)\("[A-Z_][A-Z0-9_]*"\)' "$root/src" |
  sed -E 's/.*\("([A-Z0-9_]+)"\)/\1/' | sort -u)
[[ -n "$read_names" ]] || { echo "FAIL: no variable found in $root/src" >&2; exit 1; }
missing=()
for name in $read_names; do
  [[ "$section" == *"*$name*"* ]] || missing+=("$name")
done
if ((${#missing[@]})); then
  echo "FAIL: the manual's ENVIRONMENT does not name ${missing[*]}" >&2
  exit 1
fi
echo "manual: ENVIRONMENT names all $(wc -w <<<"$read_names") variables the program reads"
