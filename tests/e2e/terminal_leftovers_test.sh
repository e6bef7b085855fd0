#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What a run leaves in the terminal it ran in: nothing. In a terminal
# emulator the normal screen is pixel for pixel what it was before the run
# and the window's title (WM_NAME) is unchanged; in GNU screen inside xterm
# the outer window's title is unchanged; in tmux the pane's title and its
# normal screen are unchanged. Each run shows the EgaVga screens and is
# ended by SIGTERM, the terminal's settings as they were.
#
#   terminal_leftovers_test.sh PROGRAM [xterm|screen|tmux|urxvt|mlterm|kitty ...]
#
# Without names: xterm, screen and tmux (CI); all_terminals.sh adds the rest.
set -euo pipefail
export LC_ALL=C.UTF-8

program=$(realpath "$1")
setups=("${@:2}")
((${#setups[@]} > 0)) || setups=(xterm screen tmux)
work=$(mktemp -d)
run=setup
display_pid=""
socket="twq-leftovers-$$"
cleanup() {
  tmux -L "$socket" kill-server 2>/dev/null || true
  local emulator
  for emulator in "$work"/*/emulator.pid; do
    [[ -e "$emulator" ]] && kill "$(cat "$emulator")" 2>/dev/null || true
  done
  [[ -z "$display_pid" ]] || kill "$display_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL ($run): $*" >&2
  exit 1
}

wait_for_file() {
  local deadline=$((SECONDS + ${2:-30}))
  until [[ -e "$1" ]]; do
    ((SECONDS < deadline)) || fail "$(basename "$1") never came"
    sleep 0.1
  done
}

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
clear
echo "the shell's line before the tutor"
stty -g > stty.before
touch ready
while [ ! -e go ]; do sleep 0.05; done
bash -c 'echo \$\$ > tutor.pid; exec env -u DISPLAY -u WAYLAND_DISPLAY -u TWQ_GRAPHICS "\$0" --terminal 2>stderr' '$program'
echo \$? > status
stty -g > stty.after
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
}

start_display() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
  display_pid=$!
  local deadline=$((SECONDS + 10))
  until [[ -s "$work/display" ]]; do
    ((SECONDS < deadline)) || fail "Xvfb did not start"
    sleep 0.1
  done
  DISPLAY=":$(cat "$work/display")"
  export DISPLAY
}

# An emulator titled "before" running the script, given as its command line
# up to the command it runs.
start_emulator() {
  "$@" bash --norc --noprofile "$dir/run.sh" >"$dir/emulator.log" 2>&1 &
  echo $! >"$dir/emulator.pid"
  window=$(timeout 30 xdotool search --sync --onlyvisible --name '^before$' | head -1) ||
    fail "no window titled before"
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
  # shellcheck disable=SC2086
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
  kill "$(cat "$dir/emulator.pid")"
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
  kill "$(cat "$dir/emulator.pid")" 2>/dev/null || true
}

in_tmux() {
  prepare tmux
  printf 'set -g status off\nset -g allow-rename off\n' >"$work/tmux.conf"
  tmux -L "$socket" -f "$work/tmux.conf" new-session -d -s tutor -x 80 -y 26 \
    "TERM=tmux-256color bash --norc --noprofile '$dir/run.sh'"
  tmux -L "$socket" select-pane -t tutor -T before
  wait_for_file "$dir/ready"
  sleep 0.3
  tmux -L "$socket" capture-pane -p -t tutor >"$dir/before.txt"
  run_tutor
  tmux -L "$socket" capture-pane -p -t tutor >"$dir/after.txt"
  cmp -s "$dir/before.txt" "$dir/after.txt" ||
    fail "the normal screen changed: $(diff "$dir/before.txt" "$dir/after.txt")"
  local title
  title=$(tmux -L "$socket" display-message -p -t tutor '#{pane_title}')
  [[ "$title" == before ]] || fail "the pane's title is now '$title'"
  [[ $(tmux -L "$socket" display-message -p -t tutor '#{alternate_on}') == 0 ]] ||
    fail "the alternate screen is still on"
  tmux -L "$socket" kill-server
}

start_display
export LIBGL_ALWAYS_SOFTWARE=1
for setup in "${setups[@]}"; do
  case "$setup" in
    screen) in_screen ;;
    tmux) in_tmux ;;
    *)
      [[ -n "${emulators[$setup]:-}" ]] || fail "no emulator named $setup"
      in_emulator "$setup"
      ;;
  esac
done

echo "terminal leftovers: all runs passed"
