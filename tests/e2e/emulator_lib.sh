# SPDX-License-Identifier: MIT
# Runs the tutor in a real terminal emulator under Xvfb, drives it with
# xdotool and judges it by screenshots and `stty -g`. Sourced by
# terminal_emulators_test.sh (CI) and all_terminals.sh (every emulator).
# Needs: program (the tutor's path).
# shellcheck shell=bash
: "${program:?the path of the tutor}"

# shellcheck source=tests/e2e/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
emulator_pid=""
window=""
at_exit stop_emulator

show_on_failure() {
  if [[ -s "${dir:-}/stderr" ]]; then
    echo "--- the tutor's standard error:"
    cat "$dir/stderr"
  fi
}

# The display every emulator of the script runs on.
start_display() { start_xvfb 1280x1024; }

stop_emulator() {
  stop_pid "$emulator_pid"
  emulator_pid=""
}

# A fresh directory with the configuration file (1 Monochrome, 3 EgaVga) and
# the script the emulator runs: the tutor (in the terminal, not a window of
# its own) between two `stty -g`, then whatever the terminal sent afterwards
# (an answer to a stray control sequence would land on the shell's prompt;
# it ends in no newline, so it is read by count, not by line), then a pause
# to look at what it left. The cursor is orange, as a learner may have set
# it, before the tutor and (expect_cursor_kept) after it.
prepare_run() {
  run=$1
  dir="$work/$run"
  mkdir -p "$dir"
  printf ' %s \r\n' "$2" >"$dir/TBW-QSTP.CFG"
  cat >"$dir/run.sh" <<SCRIPT
cd '$dir'
printf '\033]12;#ff8000\033\\\\'
stty -g > stty.before
bash -c 'echo \$\$ > pid; exec env -u DISPLAY -u WAYLAND_DISPLAY "\$0" 2>stderr' '$program'
echo \$? > status
stty -g > stty.after
read -r -t 1 -n 4096 leftover; printf '%s' "\$leftover" > leftover
touch ended
sleep 60
SCRIPT
}

# Starts the emulator: its command line up to the command it runs, then the
# window's class for xdotool.
start_emulator() {
  local class=$1
  shift
  (cd "$dir" && exec env -u WAYLAND_DISPLAY "$@" bash --norc --noprofile "$dir/run.sh") \
    >"$dir/emulator.log" 2>&1 &
  emulator_pid=$!
  find_window 30 --class "$class"
  xdotool windowfocus --sync "$window" 2>/dev/null || true
}

type_keys() {
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool type --delay 80 "$1"
}

press() {
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key --delay 80 "$@"
}

shoot() {
  import -window "$window" "$1" 2>/dev/null || import -window root "$1"
}

# The share of the window's pixels in the tutor's EgaVga blue, in whichever
# shade the colour depth gives it (#0000AA, #0000AF, the profile's blue).
blue_share() {
  convert "$1" -fx '(b > 0.45 && r < 0.3 && g < 0.3) ? 1 : 0' -format '%[fx:mean]' info:
}

expect_blue_share() {
  local share
  share=$(blue_share "$1")
  awk -v s="$share" -v min="$2" -v max="$3" 'BEGIN { exit !(s >= min && s <= max) }' ||
    fail "$(basename "$1"): blue share $share, wanted $2-$3"
}

wait_for_end() { wait_for --every 0.2 40 "the tutor did not end" test -e "$dir/ended"; }

expect_terminal_given_back() {
  [[ "$(cat "$dir/status")" == 0 ]] || fail "exit status $(cat "$dir/status")"
  cmp -s "$dir/stty.before" "$dir/stty.after" || fail "stty -g changed"
  [[ ! -s "$dir/leftover" ]] || fail "the terminal sent $(od -c "$dir/leftover" | head -2)"
}

# The share of the window's pixels in the cursor's orange.
orange_share() {
  convert "$1" -fx '(r > 0.9 && g > 0.4 && g < 0.6 && b < 0.1) ? 1 : 0' -format '%[fx:mean]' info:
}

# After the tutor the cursor shows in the colour set before it, not in the
# colour of the tutor's last prompt.
expect_cursor_kept() {
  awk -v s="$(orange_share "$1")" 'BEGIN { exit !(s > 0) }' ||
    fail "$(basename "$1"): the cursor is not in the orange set before the tutor"
}

blue_fills() { shoot "$1" && awk -v s="$(blue_share "$1")" 'BEGIN { exit !(s >= 0.5) }'; }

# Takes screenshots until the tutor's blue fills most of the window.
wait_for_blue() {
  wait_for --every 0.5 30 "$(basename "$1"): the tutor's blue never filled the window" blue_fills "$1"
}

# EgaVga from the start to the screens after the title (their blue filling
# the window) and to the end, through the menu or (with "quit") by SIGTERM,
# which leaves nothing of it behind. The keys are typed ahead: the tutor
# keeps them until it asks.
egavga_run() {
  local shots=$1 name=$2
  sleep 1
  type_keys n
  press Return
  wait_for_blue "$shots/$name-blue.png"
  if [[ "${3:-}" == quit ]]; then
    kill -TERM "$(cat "$dir/pid")"
  else
    type_keys 4
  fi
  wait_for_end
  sleep 0.5
  shoot "$shots/$name-after.png"
  expect_blue_share "$shots/$name-after.png" 0 0.01
  expect_terminal_given_back
}
