#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The window's libraries (SDL and the display and sound stacks under it)
# are loaded for a window alone: --help, --version and --progress, even
# with a desktop at hand, and a terminal run, over SSH (no display) or by
# --terminal on a desktop, map none of them. A machine without the window's
# module (TWQ_WINDOW_MODULE naming a file that is not there) still runs the
# terminal, on a desktop too, and --window says "cannot open a window:"
# with the loader's reason. Last, the window itself maps SDL from the
# module beside the program, so that the checks above see a real loading.
set -euo pipefail
export LC_ALL=C.UTF-8

program=$(realpath "$1")
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
root="$work/run"
runtime="$work/runtime"
mkdir "$root" "$runtime"
missing_module="$work/no-such-module.so"
tutor_pid=""
# shellcheck disable=SC2016 # expanded at exit, to the values of then
at_exit 'stop_pid "$tutor_pid"'
run=setup

window_libraries='/lib(SDL2|X11|xcb|wayland|pulse|asound|decor|GL|EGL|Xext|Xcursor|Xi|Xrandr|dbus)[-.]'

# The libraries a start that answers at once loaded, by the dynamic
# loader's own account.
loaded_by() {
  local log="$work/loader-$run"
  (cd "$root" && env LD_DEBUG=libs LD_DEBUG_OUTPUT="$log" XDG_RUNTIME_DIR="$runtime" \
    "$program" "$@") </dev/null >/dev/null 2>&1 || true
  cat "$log".* | sed -n 's/.*calling init: //p' | sort -u
}

start_xvfb 640x480

# Fails unless the libraries hold the one named (a sign that the list is
# the program's) and none of the window's.
expect_no_window_libraries() {
  local libraries=$1 present=$2
  grep -q "$present" <<<"$libraries" || fail "no $present among the libraries: $libraries"
  ! grep -qE "$window_libraries" <<<"$libraries" ||
    fail "the window's libraries are loaded: $(grep -E "$window_libraries" <<<"$libraries")"
}

# --- Starts that answer without a run ------------------------------------------

# Each with a live display in DISPLAY, which must make no difference.
while read -r name arguments; do
  run=$name
  # shellcheck disable=SC2086 # the arguments are words
  expect_no_window_libraries "$(loaded_by $arguments)" 'libc\.so'
done <<'EOF'
help --help
version --version
progress --progress
wrong-option --no-such-option
EOF

# --- Terminal runs ------------------------------------------------------------

# The libraries mapped by the tutor in tmux, at its first question, started
# with the argument given ("none" for none) and the settings of env.
mapped_in_terminal() {
  local argument=$1 pid
  shift
  [[ $argument != none ]] || argument=""
  start_tmux "$run" 80x25 "$root" env "$@" TERM=xterm-256color XDG_RUNTIME_DIR="$runtime" \
    "$program" ${argument:+"$argument"}
  wait_for_text "Choose the type of adapter you are using"
  pid=$(pane_value '#{pane_pid}')
  grep -oE '/[^ ]+\.so[^ ]*$' "/proc/$pid/maps" | sort -u
  in_tmux kill-session -t "$run"
  rm -f "$root/TBW-QSTP.CFG"
}

while read -r name argument environment; do
  run=$name
  # shellcheck disable=SC2086 # the settings are words
  expect_no_window_libraries "$(mapped_in_terminal "$argument" $environment)" libchafa
done <<EOF
over-ssh none -u DISPLAY -u WAYLAND_DISPLAY
desktop-without-module none DISPLAY=$DISPLAY TWQ_WINDOW_MODULE=$missing_module
terminal-asked-on-desktop --terminal DISPLAY=$DISPLAY
EOF

# --- A window asked for without its module -------------------------------------

run="window-without-module"
status=0
(cd "$root" && env TWQ_WINDOW_MODULE="$missing_module" "$program" --window) \
  </dev/null >"$root/out" 2>"$root/err" || status=$?
((status == 1)) || fail "status $status"
grep -qxF "tablewright-quickstep: cannot open a window: $missing_module: cannot open shared object file: No such file or directory" \
  "$root/err" || fail "said: $(cat "$root/err")"
[[ ! -e "$root/TBW-QSTP.CFG" ]] || fail "wrote a configuration file without a run"

# --- The window, from the module beside the program -----------------------------

run=window
(cd "$root" && exec env -u TWQ_WINDOW_MODULE "$program" --window) </dev/null >"$root/out" 2>&1 &
tutor_pid=$!
find_window 10 --name '^Tablewright-Quickstep$'
maps=$(cat "/proc/$tutor_pid/maps")
grep -qF "$(dirname "$program")/tablewright-quickstep-window.so" <<<"$maps" ||
  fail "the window came from no module beside the program"
grep -qE '/libSDL2' <<<"$maps" || fail "the window maps no SDL"
stop_pid "$tutor_pid"
tutor_pid=""
echo "window_libraries: the window's libraries are the window's alone"
