#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The tutor in its window, as most learners meet it: under Xvfb, which has no
# window manager, from a fresh directory holding the configuration file.
#
# EgaVga at 1280x1024: the splash is a 4:3 picture centred between black bars
# above and below, with its bands in their colours; n and Enter typed at the
# instructions question lead to the menu in its colours; closing the window
# ends the program with status 0. Cga at 1920x1080 (bars left and right): the
# text title and the menu in white on black; SIGTERM ends it with status 0.
# Monochrome at 1280x1024: the menu in light grey, then "End Program" and
# the closing screen end it by themselves with status 0. No run changes the
# configuration file.
#
# Usage: window_test.sh PROGRAM [--save-screenshots DIRECTORY]
# The screenshots kept for the README come from --save-screenshots docs/screenshots.
set -euo pipefail

program=$(realpath "$1")
keep=""
if [[ "${2:-}" == --save-screenshots ]]; then
  keep=$(realpath "$3")
fi
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
run=setup
tutor_pid=""
# shellcheck disable=SC2016 # expanded at exit, to the values of then
at_exit 'stop_pid "$tutor_pid"'

show_on_failure() {
  if [[ -s "$work/tutor.log" ]]; then
    echo "--- the program's output:"
    cat "$work/tutor.log"
  fi
}

# The run's processes end; the next run starts on a display of its own.
stop_processes() {
  stop_pid "$tutor_pid"
  tutor_pid=""
  stop_xvfb
}

# --- The display -------------------------------------------------------------

start_display() {
  screen_width=$1
  screen_height=$2
  start_xvfb "${screen_width}x${screen_height}"

  # Where the window shows the screen: the largest centred 4:3 rectangle.
  if ((screen_width * 3 > screen_height * 4)); then
    picture_height=$screen_height
    picture_width=$((screen_height * 4 / 3))
  else
    picture_width=$screen_width
    picture_height=$((screen_width * 3 / 4))
  fi
  picture_x=$(((screen_width - picture_width) / 2))
  picture_y=$(((screen_height - picture_height) / 2))
}

# --- The program -------------------------------------------------------------

start_tutor() {
  local configuration=$1
  rm -rf "$work/run"
  mkdir "$work/run"
  printf '%s' "$configuration" >"$work/run/TBW-QSTP.CFG"
  (cd "$work/run" && exec "$program") >"$work/tutor.log" 2>&1 &
  tutor_pid=$!
  find_window 10 --name '^Tablewright-Quickstep$'
  xdotool windowfocus --sync "$window"
}

# Waits for the program to end (at most 20 s), then checks that it ended
# with status 0 and left the configuration file as it was.
expect_clean_end() {
  local configuration=$1
  wait_for_exit "$tutor_pid" 20
  tutor_pid=""
  [[ "$child_status" == 0 ]] || fail "exit status $child_status"
  cmp -s <(printf '%s' "$configuration") "$work/run/TBW-QSTP.CFG" ||
    fail "the configuration file changed: $(od -c "$work/run/TBW-QSTP.CFG")"
}

# What a window manager sends when the learner clicks the close button
# (WM_DELETE_WINDOW); xdotool can only destroy the window or kill the client.
close_window() {
  python3 - "$1" <<'PYTHON' || fail "could not ask the window to close"
import ctypes, ctypes.util, sys

x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                           ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

class Event(ctypes.Union):
    _fields_ = [("message", ClientMessage), ("size", ctypes.c_long * 24)]

display = x11.XOpenDisplay(None)
if not display:
    sys.exit("no display")
event = Event()
event.message.type = 33  # ClientMessage
event.message.window = int(sys.argv[1])
event.message.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
event.message.format = 32
event.message.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
if not x11.XSendEvent(display, event.message.window, 0, 0, ctypes.byref(event)):
    sys.exit("not sent")
x11.XFlush(display)
x11.XCloseDisplay(display)
PYTHON
}

# --- The picture -------------------------------------------------------------

shoot() { import -window root "$work/shot.png"; }

shows_colour_at() { shoot && [[ "$(colour_at "$(screen_x "$1")" "$(screen_y "$2")")" == "$3" ]]; }

keep_shot() {
  if [[ -n "$keep" ]]; then
    cp "$work/shot.png" "$keep/$1"
  fi
}

# The screen point at the middle of source pixel (x, y) of a screen whose
# height is source_height (640 wide in every mode).
screen_x() { echo $((picture_x + (2 * $1 + 1) * picture_width / 1280)); }
screen_y() { echo $((picture_y + (2 * $1 + 1) * picture_height / (2 * source_height))); }

colour_at() { convert "$work/shot.png" -format '%[hex:p{'"$1"','"$2"'}]' info: | cut -c1-6; }

# The source pixel shows the colour (six hex digits).
expect_pixel() {
  local x=$1 y=$2 colour=$3 what=$4 found
  found=$(colour_at "$(screen_x "$x")" "$(screen_y "$y")")
  [[ "$found" == "$colour" ]] || fail "$what at ($x, $y): wanted #$colour, found #$found"
}

# Whether the character cell (row, column, 1-based) shows the colour
# anywhere: glyph strokes are thin, so the whole cell is searched.
cell_has() {
  local row=$1 column=$2 colour=$3
  local left top right bottom
  left=$(screen_x $(((column - 1) * 8)))
  right=$(screen_x $((column * 8 - 1)))
  top=$(screen_y $(((row - 1) * cell_height)))
  bottom=$(screen_y $((row * cell_height - 1)))
  convert "$work/shot.png" -crop "$((right - left + 1))x$((bottom - top + 1))+$left+$top" +repage \
    -format %c histogram:info:- | grep -qi "#$colour"
}

expect_cell() {
  local row=$1 column=$2 colour=$3 what=$4
  cell_has "$row" "$column" "$colour" || fail "$what: no #$colour in the cell at row $row, column $column"
}

shows_in_cell() { shoot && cell_has "$@"; }

# Screenshots until the cell shows the colour; the program's pauses are the
# longest waits (6.5 s), so 20 s means it is not coming.
wait_for_cell() { wait_for 20 "$4 never appeared" shows_in_cell "$1" "$2" "$3"; }

# The picture is the 4:3 rectangle, centred: everything outside it is black
# and its edges are not.
expect_letterbox() {
  local box
  box=$(convert "$work/shot.png" -format %@ info:)
  [[ "$box" == "${picture_width}x${picture_height}+${picture_x}+${picture_y}" ]] ||
    fail "the picture fills $box, not ${picture_width}x${picture_height}+${picture_x}+${picture_y}"
}

readonly black=000000 blue=0000AA green=00AA00 cyan=00AAAA red=AA0000 magenta=AA00AA
readonly brown=AA5500 light_grey=AAAAAA dark_grey=555555 light_cyan=55FFFF white=FFFFFF

# --- EgaVga: the splash, the question, the menu, the close button ------------

run=ega
start_display 1280 1024
source_height=350
cell_height=14
ega_configuration=$' 3 \r\n'
start_tutor "$ega_configuration"

# The splash's outer band, between the boxes at (160, 60)-(464, 180) and
# (170, 70)-(454, 170), is brown from (161, 61).
wait_for 10 "the splash never appeared" shows_colour_at 165 120 "$brown"
keep_shot window-ega-splash.png
expect_letterbox
expect_pixel 165 120 "$brown" "the outer band, left"
expect_pixel 300 65 "$brown" "the outer band, top"
expect_pixel 175 120 "$green" "the middle band, left"
expect_pixel 300 75 "$green" "the middle band, top"
expect_pixel 300 188 "$dark_grey" "the shadow, below"
expect_pixel 472 120 "$dark_grey" "the shadow, right"
expect_pixel 160 120 "$white" "the outer box's left edge"
expect_pixel 190 105 "$blue" "the inside of the inner box"
expect_pixel 50 300 "$blue" "the background"
expect_pixel 600 20 "$blue" "the background"

# "WOULD YOU LIKE INSTRUCTIONS" in cyan at row 12, column 4.
wait_for_cell 12 4 "$cyan" "the instructions question"
xdotool type --delay 50 n
xdotool key Return

wait_for_cell 10 28 "$magenta" "the menu"
keep_shot window-ega-menu.png
expect_letterbox
expect_cell 6 27 "$brown" "the heading's star"
expect_cell 6 29 "$cyan" "the heading"
expect_cell 10 29 "$light_cyan" "choice 1"
expect_cell 10 32 "$white" "the first entry"
expect_cell 13 28 "$magenta" "choice 4's parenthesis"
expect_cell 17 28 "$light_cyan" "the prompt's outer arrow"
expect_cell 17 29 "$red" "the prompt's inner arrow"
expect_cell 17 30 "$cyan" "the prompt"
expect_pixel 320 250 "$blue" "the background below the menu"

close_window "$window"
expect_clean_end "$ega_configuration"
stop_processes

# --- Cga: white on black between bars left and right; SIGTERM ---------------

run=cga
start_display 1920 1080
source_height=200
cell_height=8
cga_configuration=$' 2 \r\n'
start_tutor "$cga_configuration"

# The title's frame starts with its corner at row 8, column 24.
wait_for_cell 8 24 "$white" "the text title"
keep_shot window-cga-title.png
# The frame runs from column 24 to column 56 and nothing is beside it.
expect_cell 8 56 "$white" "the title frame's right corner"
cell_has 8 23 "$white" && fail "the cell left of the title frame is not black"
cell_has 8 57 "$white" && fail "the cell right of the title frame is not black"
for x in $((picture_x - 1)) $((picture_x + picture_width)); do
  [[ "$(colour_at "$x" $((screen_height / 2)))" == "$black" ]] || fail "the bar at x $x is not black"
done

wait_for_cell 12 4 "$white" "the instructions question"
xdotool type --delay 50 n
xdotool key Return
wait_for_cell 10 28 "$white" "the menu"
keep_shot window-cga-menu.png
expect_cell 6 26 "$white" "the heading"
cell_has 20 40 "$white" && fail "an empty cell below the menu is not black"

kill -TERM "$tutor_pid"
expect_clean_end "$cga_configuration"
stop_processes

# --- Monochrome: light grey text; the program ends by itself -----------------

run=monochrome
start_display 1280 1024
source_height=400
cell_height=16
mono_configuration=$' 1 \r\n'
start_tutor "$mono_configuration"

wait_for_cell 8 24 "$light_grey" "the text title"
wait_for_cell 12 4 "$light_grey" "the instructions question"
xdotool type --delay 50 n
xdotool key Return
wait_for_cell 10 28 "$light_grey" "the menu"
keep_shot window-mono-menu.png
expect_cell 17 28 "$light_grey" "the prompt"

xdotool type --delay 50 4
wait_for_cell 9 10 "$light_grey" "the closing screen"
expect_clean_end "$mono_configuration"
stop_processes

echo "window test passed"
