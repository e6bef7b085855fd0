#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The folders of src/ depend only downwards: the screens (flow above the
# drills and the results, all three above the run's state) know the screen
# services and the records, the services know only the one Device
# interface and the file layer, the records know the file layer and not the
# screens, the few shared words (base) know nothing, the command line knows
# the records and nothing of the screens, and nothing but main.cpp and the
# page's entry know a device. Each device stands on its own: only the picture code
# that the pixel devices share is theirs to include. An include that reaches
# up or sideways fails here.
#
# Usage: layers_test.sh SOURCE_DIRECTORY
set -euo pipefail
cd "$1/src"

status=0
checked=()
# The folder, and the folders its files may not include from.
check() {
  local folder=$1 forbidden=$2 found
  checked+=("$folder")
  if [[ ! -d "$folder" ]]; then
    echo "no folder src/$folder: update the table of layers_test.sh" >&2
    status=1
    return
  fi
  found=$(grep -rnE "^#include \"($forbidden)/" "$folder" || true)
  if [[ -n "$found" ]]; then
    echo "$folder reaches into $forbidden:" >&2
    echo "$found" >&2
    status=1
  fi
}

check base 'files|records|screen|app|run|flow|drills|results|devices'
check files 'records|screen|app|run|flow|drills|results|devices'
check records 'screen|app|run|flow|drills|results|devices'
check screen 'records|app|run|flow|drills|results|devices'
check run 'app|flow|drills|results|devices'
check drills 'app|flow|results|devices'
check results 'app|flow|drills|devices'
check flow 'app|devices'
check app 'screen|run|flow|drills|results|devices'
check devices 'app|run|flow|drills|results'
check devices/picture 'devices/(headless|terminal|window|browser)'
check devices/headless 'devices/(picture|terminal|window|browser)'
check devices/terminal 'devices/(headless|window|browser)'
# Inside the terminal's device the tty session is under everything, the
# setup under the rest, the input reads on the setup only, the text and the
# pixel pictures keep apart, and only the device itself brings them
# together.
check devices/terminal/tty 'devices/(headless|window|browser|picture)|devices/terminal/(input|setup|text|pictures)'
check devices/terminal/setup 'devices/(headless|window|browser|picture)|devices/terminal/(input|text|pictures)'
check devices/terminal/input 'devices/(headless|window|browser|picture)|devices/terminal/(text|pictures)'
check devices/terminal/text 'devices/(headless|window|browser|picture)|devices/terminal/(input|pictures)'
check devices/terminal/pictures 'devices/(headless|window|browser)|devices/terminal/(input|text)'
check devices/window 'devices/(headless|terminal|browser)'
# The window module's entry, and the program's loader of that module.
check devices/window/module 'devices/(headless|terminal|browser|picture)'
check devices/window/loader 'devices/(headless|terminal|browser|picture)'
check devices/browser 'devices/(headless|terminal|window)'

# Outside the terminal's folder only its device's header is known.
found=$(grep -rnE '^#include "devices/terminal/[a-z_]+/' . | grep -v '^\./devices/terminal/' || true)
if [[ -n "$found" ]]; then
  echo "only devices/terminal/terminal_device.h is for use outside the terminal's folder:" >&2
  echo "$found" >&2
  status=1
fi

# A new folder gets its place in the table above.
while IFS= read -r folder; do
  if [[ " ${checked[*]} " != *" ${folder#./} "* ]]; then
    echo "src/${folder#./} has no place in the table of layers_test.sh" >&2
    status=1
  fi
done < <(find . -mindepth 1 -type d)
exit "$status"
