#!/usr/bin/env bash
# The folders of src/ depend only downwards: the screens (flow above the
# drills and the results, all three above the run's state) know the screen
# services, the services know only the one Device interface, and nothing but
# main.cpp knows a device. No device knows another: only devices/picture,
# which the pixel devices share, is included across their folders. An
# include that reaches up or sideways fails here.
#
# Usage: layers_test.sh SOURCE_DIRECTORY
set -euo pipefail
cd "$1/src"

status=0
# The folder, and the folders its files may not include from.
check() {
  local folder=$1 forbidden=$2 found
  [[ -d "$folder" ]] || return 0
  found=$(grep -rnE "^#include \"($forbidden)/" "$folder" || true)
  if [[ -n "$found" ]]; then
    echo "$folder reaches into $forbidden:" >&2
    echo "$found" >&2
    status=1
  fi
}

check screen 'run|flow|drills|results|devices'
check run 'flow|drills|results|devices'
check drills 'flow|results|devices'
check results 'flow|drills|devices'
check flow 'devices'
check devices 'run|flow|drills|results'
for device in headless terminal window browser picture; do
  others=$(printf '%s\n' headless terminal window browser | grep -vx "$device" | sed 's|^|devices/|' |
    paste -sd '|')
  check "devices/$device" "$others"
done
exit "$status"
