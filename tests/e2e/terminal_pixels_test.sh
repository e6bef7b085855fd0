#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The graphics screens in terminal emulators that show pixels, under Xvfb:
# an EgaVga run from the splash through a level-1 face to the results grid,
# with the screenshots' colours at known points of the screen compared with
# the colours the window shows there, and the terminal as it was afterwards.
# Terminals without pixels keep block art.
#
# At the first prompt the typing cursor must blink in its cell alone, at the
# window's rate, with no cursor of the terminal's own over the picture, for
# at most 600 bytes a second, and a typed character must cost under 1 KB.
#
# Usage: terminal_pixels_test.sh PROGRAM [--terminals "NAME ..."] [--save-screenshots DIRECTORY]
# Terminals: xterm-vt340 and xterm-vt340-large (the defaults, with cells of
# 9x18 pixels; the first of 80x26, the second enlarged from 80x26 to 120x40
# and to 200x56, after each of which the picture must sit in the middle on black,
# and the tutor is stopped and continued at the results grid), mlterm and
# mlterm-large (the same from 80x25), kitty (sixel, sixel, kitty graphics)
# and st, screen (GNU screen inside xterm -ti vt340), which get block art.
# scripts/terminal-pixels.sh runs them all.
set -euo pipefail
export LC_ALL=C.UTF-8

program=$(realpath "$1")
shift
terminals="xterm-vt340 xterm-vt340-large"
keep=""
while (($#)); do
  case "$1" in
    --terminals) terminals=$2 ;;
    --save-screenshots) keep=$(realpath "$2") ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
  shift 2
done
here=$(dirname "$(realpath "$0")")
probe() { python3 "$here/pixel_probe.py" "$@"; }

# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
run=setup
terminal_pid=""
# shellcheck disable=SC2016 # expanded at exit, to the values of then
at_exit 'stop_pid "$terminal_pid"'
# GNU screen keeps its sockets with the run's files.
export SCREENDIR="$work/screens"
mkdir -m 700 "$SCREENDIR"

# The last check's account of what it found, and what the terminal said.
show_on_failure() {
  if [[ -s "$work/probe.log" ]]; then
    echo "--- the pixels:"
    cat "$work/probe.log"
  fi
  if [[ -s "$work/terminal.log" ]]; then
    echo "--- the terminal's output:"
    cat "$work/terminal.log"
  fi
}

# The run's processes end; the next run starts on a display of its own.
stop_processes() {
  stop_pid "$terminal_pid"
  terminal_pid=""
  stop_xvfb
}

# The command each terminal runs: the tutor in a fresh directory without a
# display (so it takes the terminal, not a window), then the terminal's
# settings and the exit status, then a wait so the terminal stays open. As
# a job (for stops) its process id is kept in tutor.pid.
write_runner() {
  dir="$work/$run"
  mkdir -p "$dir"
  printf ' 3 \r\n' >"$dir/TBW-QSTP.CFG"
  local tutor="\"$program\""
  if [[ "$1" == recorded ]]; then
    tutor="script -q -f -c \"$program\" output.log"
  elif [[ "$1" == job ]]; then
    tutor="python3 \"$here/foreground_job.py\" tutor.pid \"$program\""
  fi
  cat >"$dir/runner.sh" <<RUNNER
cd "$dir"
stty -g > stty.before
env -u DISPLAY -u WAYLAND_DISPLAY $tutor
echo \$? > status
stty -g > stty.after
exec sleep 600
RUNNER
}

# A font of 9x18-pixel cells, as xterm's "9x18".
xterm_font=(-fa 'DejaVu Sans Mono:pixelsize=15')

terminal_window_found() {
  window=$(xdotool search --onlyvisible --pid "$terminal_pid" 2>/dev/null | head -n 1) &&
    [[ -n "$window" ]]
}

start_terminal() {
  local runner=(bash "$dir/runner.sh")
  # xterm draws no sixel line below the top of its last row, so it has a
  # row more than the screen's 25.
  columns=80 rows=25
  case "$run" in
    xterm-vt340)
      rows=26
      xterm -ti vt340 -geometry 80x26 "${xterm_font[@]}" -e "${runner[@]}" 2>"$work/terminal.log" &
      ;;
    xterm-vt340-large)
      rows=26
      xterm -ti vt340 -geometry 80x26 "${xterm_font[@]}" -e "${runner[@]}" 2>"$work/terminal.log" &
      ;;
    mlterm | mlterm-large) mlterm -g 80x25 --sb=false -e "${runner[@]}" 2>"$work/terminal.log" & ;;
    kitty)
      LIBGL_ALWAYS_SOFTWARE=1 kitty --config NONE -o initial_window_width=80c \
        -o initial_window_height=25c -o font_size=11 -o remember_window_size=no \
        -o placement_strategy=top-left "${runner[@]}" 2>"$work/terminal.log" &
      ;;
    st) st -g 80x25 -e "${runner[@]}" 2>"$work/terminal.log" & ;;
    screen)
      xterm -ti vt340 -geometry 80x25 "${xterm_font[@]}" \
        -e screen -q -c /dev/null "${runner[@]}" 2>"$work/terminal.log" &
      ;;
    *) fail "unknown terminal" ;;
  esac
  terminal_pid=$!
  wait_for --every 0.2 20 "no terminal window appeared" terminal_window_found
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  read_geometry
}

read_geometry() {
  read -r left top width height < <(xdotool getwindowgeometry --shell "$window" |
    awk -F= '/^X=/{x=$2} /^Y=/{y=$2} /^WIDTH=/{w=$2} /^HEIGHT=/{h=$2} END{print x, y, w, h}')
}

# The terminal's window made larger, in cells, while the tutor shows a
# picture: it must draw the whole terminal again, the picture in the middle.
enlarge_to() {
  columns=$1 rows=$2
  xdotool windowsize --usehints "$window" "$columns" "$rows"
  wait_for --every 0.2 10 "the window did not grow" grew_past "$width"
  wait_for --every 0.3 10 "after the window grew, the picture was not in the middle on black" \
    shows_the_picture_centred
  save_shot enlarged
}

grew_past() { read_geometry && ((width > $1)); }

# Why not, where not, in probe.log.
shows_the_picture_centred() {
  echo "no picture" >"$work/probe.log"
  shoot && rect=$(probe locate "$work/shot.rgb" "$width" "$height" 2>/dev/null) &&
    centred_on_black >"$work/probe.log"
}

shoot_raw() {
  import -window root -crop "${width}x${height}+${left}+${top}" +repage -depth 8 "rgb:$1"
}

shoot() {
  shoot_raw "$work/shot.rgb"
  convert -size "${width}x${height}" -depth 8 "rgb:$work/shot.rgb" "$work/shot.png"
}

save_shot() {
  if [[ -n "$keep" ]]; then
    mkdir -p "$keep"
    cp "$work/shot.png" "$keep/terminal-$run-$1.png"
  fi
}

shows_colours() { shoot && probe check "$work/shot.rgb" "$width" "$height" "$rect" "$1" >"$work/probe.log"; }
shows_no() { shoot && [[ "$(probe count "$work/shot.rgb" "$width" "$height" "$1")" == 0 ]]; }

# Polls the screenshots until the points have their colours (at most 25 s,
# the program's pauses being 6.5 s at most).
wait_for_colours() { wait_for --every 0.3 25 "$1 never showed" shows_colours "$2"; }

keys() { xdotool type --delay 60 "$1"; }
enter() { xdotool key Return; }

expect_terminal_given_back() {
  wait_for --every 0.2 30 "the program did not end" test -s "$dir/stty.after"
  [[ "$(cat "$dir/status")" == 0 ]] || fail "exit status $(cat "$dir/status")"
  cmp -s "$dir/stty.before" "$dir/stty.after" || fail "stty -g changed"
}

# --- What the window shows at known points of the EgaVga raster ---------------

blue=0000AA green=00AA00 brown=AA5500 grey=555555 yellow=FFFF55 white=FFFFFF
# The splash: blue ground, the white outlines, the brown and green bands and
# the grey shadow.
splash="100,300,$blue 165,120,$brown 175,120,$green 300,190,$grey 160,120,$white
  170,120,$white 180,120,$white 500,190,$blue 478,150,$grey"
# A level-1 face: its blue outline at the far left and right, yellow inside.
face="115,110,$blue 405,110,$blue 130,110,$yellow 390,110,$yellow 260,200,$yellow"
# The results grid: its lines keep their colour through every crossing.
grid="line:120,146 50,146,=line 290,146,=line 290,160,=line 490,146,=line 190,118,=line
  191,119,=line 580,202,=line 270,160,!line 300,135,!line"

# A wrong answer, typed again until its face shows: typed before the
# problem showed, it was dropped.
answered_with_the_face() { keys 0 && enter && sleep 1 && shows_colours "$face"; }
answer_until_the_face() { wait_for --every 0 30 "the face never showed" answered_with_the_face; }

wait_until_the_face_is_gone() { wait_for --every 0.3 15 "the face stayed" shows_no "$yellow"; }

# In a terminal larger than the screen the picture sits in its middle, and
# all around it is black; else says why not.
centred_on_black() {
  local x y w h
  read -r x y w h <<<"$rect"
  local off_x=$(((2 * x + w) - width)) off_y=$(((2 * y + h) - height))
  if ((off_x * off_x > 16 * 16 || off_y * off_y > 34 * 34)); then
    echo "the picture ($rect) is not in the middle of ${width}x${height}"
    return 1
  fi
  local lit
  lit=$(probe outside "$work/shot.rgb" "$width" "$height" "$rect" 4)
  if ((lit > 0)); then
    echo "$lit pixels around the picture are not black"
    return 1
  fi
}

# Stopped, the tutor deletes its pictures and gives the terminal back;
# continued, it draws the whole picture again.
expect_stop_and_continue() {
  local pid
  pid=$(cat "$dir/tutor.pid")
  kill -TSTP "$pid"
  wait_for --every 0.3 10 "the picture stayed while the tutor was stopped" shows_no "$blue"
  save_shot stopped
  kill -CONT "$pid"
  wait_for_colours "the results grid after the continue" "$grid"
}

# The bytes the tutor has written so far, where its output is recorded.
written() { stat -c %s "$dir/output.log"; }

# Shots for three seconds (in shots, each with its time), the bytes written
# before and after them where the output is recorded (in before and after),
# and what the blinks in them were like (in probe.log).
cursor_blinks_alone() {
  local i
  shots=()
  [[ -e "$dir/output.log" ]] && before=$(written)
  # By the clock, not by count: a fast machine takes 30 shots in a second,
  # too few blinks to time.
  local start=${EPOCHREALTIME/./} now
  for ((i = 1; ; i++)); do
    shoot_raw "$work/blink-$i.rgb"
    now=$EPOCHREALTIME
    shots+=("$work/blink-$i.rgb@$now")
    (( ${now/./} - start >= 3000000 )) && break
  done
  [[ -e "$dir/output.log" ]] && after=$(written)
  probe blink "$width" "$height" $((width / columns)) $((height / rows)) "${shots[@]}" >"$work/probe.log" 2>&1
}

# The first prompt, once the splash and the credits have gone: shots until
# they show the cursor blinking alone. Where the output is recorded, the
# bytes of those seconds and of one typed character.
expect_blinking_prompt() {
  local shots before after
  wait_for --every 0 40 "the prompt's cursor did not blink alone in its cell" cursor_blinks_alone
  echo "terminal pixels: $run: the cursor: $(cat "$work/probe.log")"
  shoot
  save_shot prompt
  if [[ -e "$dir/output.log" ]]; then
    local seconds
    seconds=$(awk -v a="${shots[0]#*@}" -v b="${shots[-1]#*@}" 'BEGIN { print b - a }')
    local rate
    rate=$(awk -v bytes=$((after - before)) -v s="$seconds" 'BEGIN { printf "%d", bytes / s }')
    echo "terminal pixels: $run: $rate bytes a second at the blinking prompt"
    ((rate <= 600)) || fail "the blinking prompt costs $rate bytes a second"
    before=$(written)
    keys n
    sleep 0.5
    local typed=$(($(written) - before))
    echo "terminal pixels: $run: $typed bytes for a typed character (and its half second of blinks)"
    ((typed < 1024)) || fail "a typed character cost $typed bytes"
  else
    keys n
  fi
}

shows_the_splash() {
  : >"$work/probe.log"
  shoot && rect=$(probe locate "$work/shot.rgb" "$width" "$height" 2>/dev/null) && shows_colours "$splash"
}

pixel_run() {
  run=$1
  if [[ "$run" == *-large ]]; then
    write_runner job  # a job that can be stopped
  else
    write_runner recorded
  fi
  start_xvfb 1920x1200
  start_terminal
  # The splash fixes where the picture lies in the window.
  wait_for --every 0.3 25 "the splash never showed" shows_the_splash
  read -r _ _ picture_width picture_height <<<"$rect"
  ((picture_width >= 640 && picture_height >= 350)) ||
    fail "the picture ($rect) is smaller than the screen's pixels"
  save_shot splash
  if [[ "$run" == *-large ]]; then
    enlarge_to 120 40
  fi
  # As wide as a maximised xterm: an image from the screen's left edge to
  # the picture's right would be over xterm's limit of 1000 pixels.
  if [[ "$run" == xterm-vt340-large ]]; then
    enlarge_to 200 56
  fi
  expect_blinking_prompt
  # Typed ahead: the menu, one problem. A problem drops the keys typed
  # before it shows, so each wrong answer waits for its problem.
  enter && keys 1 && sleep 1 && keys 1 && enter
  answer_until_the_face
  save_shot face
  wait_until_the_face_is_gone
  answer_until_the_face
  wait_until_the_face_is_gone
  answer_until_the_face
  keys n && enter
  wait_for_colours "the results grid" "$grid"
  save_shot results
  if [[ "$run" == *-large ]]; then
    expect_stop_and_continue
  fi
  enter
  expect_terminal_given_back
  shoot
  # Nothing of the pictures stays on the normal screen.
  for colour in "$brown" "$yellow" "$blue"; do
    [[ "$(probe count "$work/shot.rgb" "$width" "$height" "$colour")" == 0 ]] ||
      fail "colour $colour stayed on the screen after the end"
  done
  stop_processes
  echo "terminal pixels: $run passed"
}

# A terminal without pixels: block art and printed characters, no image.
blocks_run() {
  run=$1
  write_runner recorded
  start_xvfb 1920x1200
  start_terminal
  wait_for --every 0.3 25 "the splash never showed" grep -qs "Bright-Loom Presents" "$dir/output.log"
  sleep 0.5
  shoot
  save_shot splash
  grep -q '[▀▁▂▃▄▅▆▇█▉▊▋▌▍▎▏▐▔▕▖▗▘▙▚▛▜▝▞▟]' "$dir/output.log" || fail "no block art"
  ! grep -qaP '\x1bP0;1;0q|\x1b_Ga=T|\x1b\]1337;File' "$dir/output.log" || fail "images were sent"
  # The instructions question, then "End Program" at the menu.
  keys n && enter && keys 4
  expect_terminal_given_back
  stop_processes
  echo "terminal pixels: $run keeps block art"
}

for terminal in $terminals; do
  case "$terminal" in
    st | screen) blocks_run "$terminal" ;;
    *) pixel_run "$terminal" ;;
  esac
done
