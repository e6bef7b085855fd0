#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What a run leaves in the terminal it ran in: nothing. In a terminal
# emulator the normal screen is pixel for pixel what it was before the run
# and the window's title (WM_NAME) is unchanged; in GNU screen inside xterm
# the outer window's title is unchanged; in tmux the pane's title and its
# normal screen are unchanged. Each run shows the EgaVga screens and is
# ended by SIGTERM, the terminal's settings and the cursor's colour set
# before it (where the terminal tells it) as they were.
#
#   terminal_leftovers_test.sh PROGRAM [xterm|screen|tmux|urxvt|mlterm|kitty ...]
#
# Without names: xterm, screen and tmux (CI); all_terminals.sh adds the rest.
set -euo pipefail
export LC_ALL=C.UTF-8

program=$(realpath "$1")
setups=("${@:2}")
((${#setups[@]} > 0)) || setups=(xterm screen tmux)
run=setup
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
emulator_pid=""
at_exit stop_emulator

show_on_failure() {
  local log
  for log in stderr emulator.log; do
    if [[ -s "${dir:-}/$log" ]]; then
      echo "--- $log:"
      cat "$dir/$log"
    fi
  done
}

stop_emulator() {
  stop_pid "$emulator_pid"
  emulator_pid=""
}

wait_for_file() { wait_for "${2:-30}" "$(basename "$1") never came" test -e "$1"; }

# A directory for the run, with the configuration file of EgaVga and the
# script that runs the tutor once the test says go: between two `stty -g`,
# writing nothing itself after the tutor has ended.
prepare() {
  run=$1
  dir="$work/$run"
  mkdir -p "$dir"
  printf ' 3 \r\n' >"$dir/TBW-QSTP.CFG"
  cat >"$dir/run.sh" <<SCRIPT
cd '$dir'
# The answer to a query of the cursor's colour, ended by ST or BEL; empty
# where the terminal answers none. Not echoed, however soon it comes.
cursor_colour() {
  stty -echo
  printf '\033]12;?\033\\\\'
  IFS= read -r -t 1 -d '\\' answer
  stty echo
  printf '%s' "\${answer//[^a-z0-9:\/]/}" > "\$1"
}
printf '\033]12;#ff8000\033\\\\'
cursor_colour cursor.before
clear
echo "the shell's line before the tutor"
stty -g > stty.before
touch ready
while [ ! -e go ]; do sleep 0.05; done
bash -c 'echo \$\$ > tutor.pid; exec env -u DISPLAY -u WAYLAND_DISPLAY -u TWQ_GRAPHICS "\$0" --terminal 2>stderr' '$program'
echo \$? > status
stty -g > stty.after
cursor_colour cursor.after
touch ended
sleep 60
SCRIPT
}

# Lets the tutor run to its blue screens, then ends it with SIGTERM.
run_tutor() {
  wait_for_file "$dir/ready"
  touch "$dir/go"
  wait_for_file "$dir/tutor.pid"
  sleep 4
  kill -TERM "$(cat "$dir/tutor.pid")"
  wait_for_file "$dir/ended"
  [[ $(cat "$dir/status") == 0 ]] || fail "exit status $(cat "$dir/status")"
  cmp -s "$dir/stty.before" "$dir/stty.after" || fail "stty -g changed"
  # The learner's colour of the cursor, where the terminal tells it.
  cmp -s "$dir/cursor.before" "$dir/cursor.after" ||
    fail "the cursor's colour was $(cat "$dir/cursor.before"), now $(cat "$dir/cursor.after")"
}

# An emulator titled "before" running the script, given as its command line
# up to the command it runs.
start_emulator() {
  "$@" bash --norc --noprofile "$dir/run.sh" >"$dir/emulator.log" 2>&1 &
  emulator_pid=$!
  find_window 30 --name '^before$'
}

xterm_command=(xterm -T before -geometry 80x26 -fa Monospace -fs 10 -tn xterm-256color -e)
declare -A emulators=(
  [xterm]="${xterm_command[*]}"
  [urxvt]="urxvt -title before -geometry 80x26 -e"
  [mlterm]="mlterm --title before --geometry 80x26 -e"
  [kitty]="kitty --title before -o initial_window_width=80c -o initial_window_height=26c
           -o remember_window_size=no -o cursor_blink_interval=0"
)

# The normal screen by screenshots before and after the run, and the title.
in_emulator() {
  prepare "$1"
  # shellcheck disable=SC2086 # the command line is split into its words on purpose
  start_emulator ${emulators[$1]}
  wait_for_file "$dir/ready"
  sleep 1
  import -window "$window" "$dir/before.png"
  run_tutor
  sleep 1
  import -window "$window" "$dir/after.png"
  local differing
  differing=$(compare -metric AE "$dir/before.png" "$dir/after.png" null: 2>&1 || true)
  [[ "$differing" == 0 ]] || fail "the normal screen differs from before in $differing pixels"
  [[ $(title_of "$window") == before ]] || fail "the window's title is now '$(title_of "$window")'"
  stop_emulator
}

title_of() {
  xprop -id "$1" WM_NAME | sed -n 's/^WM_NAME([A-Z_]*) = "\(.*\)"$/\1/p'
}

in_screen() {
  prepare screen
  export SCREENDIR="$work/screens"
  mkdir -p "$SCREENDIR"
  chmod 700 "$SCREENDIR"
  start_emulator "${xterm_command[@]}" screen -c /dev/null -S "twq-leftovers-$$"
  run_tutor
  [[ $(title_of "$window") == before ]] || fail "the window's title is now '$(title_of "$window")'"
  screen -S "twq-leftovers-$$" -X quit >/dev/null 2>&1 || true
  stop_emulator
}

in_a_tmux_pane() {
  prepare tmux
  start_tmux tutor 80x26 "$dir" "TERM=tmux-256color bash --norc --noprofile '$dir/run.sh'"
  # All 26 rows for the pane, no status line; the window keeps its name, so
  # that a title the tutor sets can land only in the pane's title.
  in_tmux set-option -g status off
  in_tmux set-option -g allow-rename off
  in_tmux select-pane -t tutor -T before
  wait_for_file "$dir/ready"
  sleep 0.3
  screen_text >"$dir/before.txt"
  run_tutor
  screen_text >"$dir/after.txt"
  cmp -s "$dir/before.txt" "$dir/after.txt" ||
    fail "the normal screen changed: $(diff "$dir/before.txt" "$dir/after.txt")"
  local title
  title=$(pane_value '#{pane_title}')
  [[ "$title" == before ]] || fail "the pane's title is now '$title'"
  [[ $(pane_value '#{alternate_on}') == 0 ]] || fail "the alternate screen is still on"
  stop_tmux
}

start_xvfb 1280x1024
export LIBGL_ALWAYS_SOFTWARE=1
for setup in "${setups[@]}"; do
  case "$setup" in
    screen) in_screen ;;
    tmux) in_a_tmux_pane ;;
    *)
      [[ -n "${emulators[$setup]:-}" ]] || fail "no emulator named $setup"
      in_emulator "$setup"
      ;;
  esac
done

echo "terminal leftovers: all runs passed"
