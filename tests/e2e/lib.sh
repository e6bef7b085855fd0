# SPDX-License-Identifier: MIT
# What every end-to-end script needs, in one place: a scratch directory of
# its own, failing with a message (and a screenshot where there is a
# display), a condition polled with a timeout, an Xvfb display and a tmux
# server of its own. Nothing is shared with another script, so that any
# number of them can run at once.
#
# Sourced after `set -euo pipefail` (or `set -uo pipefail`). The script
# sets `run` to the name of the run at hand, which every failure names; it
# may define `show_on_failure` to print what explains a failure (a log),
# and hands what it must undo at exit to `at_exit`. TWQ_KEEP_WORK=1 keeps
# the scratch directory for a look afterwards.
#
# A script that leaves a process running fails, pass or fail before: at
# exit, every process that still carries the script's mark (see below) is
# named and killed.
# shellcheck shell=bash

e2e_script=$(basename "$0" .sh)
work=$(mktemp -d -t "twq-$e2e_script-XXXXXX")
# The harness's own files, apart from the directories the tutor runs in.
e2e_files="$work/harness"
mkdir "$e2e_files"
run=${run:-}
xvfb_pid=""
tmux_socket="$e2e_files/tmux.socket"
tmux_session=""
e2e_exit_actions=()
# Every process the script starts inherits this mark in its environment,
# including those that leave its process group or session (a terminal's
# shell, a tmux or GNU screen server, what runs under `script`), so that
# none can outlive the script unseen. It is the scratch directory's path,
# unique to the run, so that scripts running at once never see each
# other's processes.
export TWQ_E2E_RUN="$work"

# The command (a string, evaluated at exit, so that it sees the variables'
# values of then) runs at exit, before those handed over earlier.
at_exit() { e2e_exit_actions=("$1" "${e2e_exit_actions[@]}"); }

e2e_clean_up() {
  local action
  for action in "${e2e_exit_actions[@]}"; do
    eval "$action" || true
  done
  stop_tmux
  stop_xvfb
  local left=0
  end_leftovers || left=$?
  if [[ -n "${TWQ_KEEP_WORK:-}" ]]; then
    echo "$e2e_script: its files are kept in $work" >&2
  else
    rm -rf "$work"
  fi
  ((left == 0)) || exit 1
}
trap e2e_clean_up EXIT

# The processes that carry the script's mark, apart from the script's own
# shell, into the array `marked`. The search runs without the mark, so
# that it does not find itself; a process that has ended and waits to be
# reaped shows no environment.
find_marked() {
  local pid
  marked=()
  env -u TWQ_E2E_RUN grep -lzxF "TWQ_E2E_RUN=$work" /proc/[0-9]*/environ \
    >"$e2e_files/marked" 2>/dev/null || true
  while IFS=/ read -r _ _ pid _; do
    [[ "$pid" == "$$" ]] || marked+=("$pid")
  done <"$e2e_files/marked"
}

none_marked() {
  find_marked
  ((${#marked[@]} == 0))
}

# What the script left running: the children of what it ended get 5 s to
# follow their parents (a hang-up takes a moment to travel down a
# terminal's processes); what is still there then is named and killed, and
# the script fails.
end_leftovers() {
  local deadline=$((SECONDS + 5))
  until none_marked; do
    ((SECONDS < deadline)) || break
    sleep 0.1
  done
  ((${#marked[@]})) || return 0
  echo "FAIL: $e2e_script left ${#marked[@]} process(es) running:" >&2
  ps -o pid=,args= -p "$(
    IFS=,
    echo "${marked[*]}"
  )" >&2 || true
  kill -s KILL "${marked[@]}" 2>/dev/null || true
  return 1
}

# --- Failing and waiting -------------------------------------------------------

# Says what went wrong, shows what the script and the harness know of it
# (the tmux screen, a screenshot of the display), and ends the script.
fail() {
  echo "FAIL${run:+ ($run)}: $*" >&2
  if declare -F show_on_failure >/dev/null; then
    show_on_failure >&2 || true
  fi
  if [[ -n "$tmux_session" ]] && in_tmux has-session -t "$tmux_session" 2>/dev/null; then
    echo "--- the screen:" >&2
    screen_text >&2 || true
  fi
  if [[ -n "$xvfb_pid" ]]; then
    local shot="${TMPDIR:-/tmp}/$e2e_script${run:+-${run//[^A-Za-z0-9_-]/-}}-$$.png"
    if import -window root "$shot" 2>/dev/null; then
      echo "--- the display: $shot" >&2
    fi
  fi
  exit 1
}

# Polls the command until it succeeds; fails with the message once SECONDS
# have passed. --every sets the pause between polls (0.1 s).
#   wait_for [--every PAUSE] SECONDS MESSAGE COMMAND [ARGUMENT...]
wait_for() {
  local pause=0.1
  if [[ "$1" == --every ]]; then
    pause=$2
    shift 2
  fi
  local deadline=$((SECONDS + $1)) message=$2
  shift 2
  until "$@"; do
    ((SECONDS < deadline)) || fail "$message"
    sleep "$pause"
  done
}

# A process that has ended but waits to be reaped (a zombie) has ended.
running() {
  local state
  state=$(ps -o stat= -p "$1" 2>/dev/null) && [[ "$state" != Z* ]]
}
ended() { ! running "$1"; }

# The process and all its descendants, one a line, parents first.
process_tree() {
  local child
  echo "$1"
  for child in $(pgrep -P "$1"); do
    process_tree "$child"
  done
}

# Ends a process and everything under it (SIGTERM, or the signal given,
# and SIGCONT for one that is stopped) and reaps it if it is this shell's
# child; what outlives 5 s is killed. The descendants are ended too, as
# not every parent passes its end on: `script`, for one, stays with its
# program when the terminal it ran in goes. An empty pid is none.
stop_pid() {
  local pid=${1:-} signal=${2:-TERM} tries tree
  [[ -n "$pid" ]] || return 0
  mapfile -t tree < <(process_tree "$pid")
  kill -s "$signal" "${tree[@]}" 2>/dev/null || true
  kill -s CONT "${tree[@]}" 2>/dev/null || true
  for ((tries = 0; tries < 50; tries++)); do
    any_running "${tree[@]}" || break
    sleep 0.1
  done
  for pid in "${tree[@]}"; do
    ! running "$pid" || kill -s KILL "$pid" 2>/dev/null || true
  done
  wait "${tree[0]}" 2>/dev/null || true
}

any_running() {
  local pid
  for pid in "$@"; do
    ! running "$pid" || return 0
  done
  return 1
}

# Waits at most SECONDS for a child of this shell to end; its exit status
# is then in child_status.
# shellcheck disable=SC2034 # child_status is for the script to read
wait_for_exit() {
  wait_for --every 0.05 "$2" "the program did not end" ended "$1"
  child_status=0
  wait "$1" || child_status=$?
}

# --- A display ---------------------------------------------------------------

# Starts Xvfb of the size (WIDTHxHEIGHT) and points DISPLAY at it. Xvfb
# takes the first free display number itself and tells it (-displayfd), so
# that no number is guessed and scripts running at once never share one. It
# never resets: a reset, when its last client leaves (a poll of xdotool's),
# drops a client that connects meanwhile, such as a terminal starting up.
start_xvfb() {
  local number="$e2e_files/xvfb.display"
  : >"$number"
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp -noreset 3>"$number" \
    2>"$e2e_files/xvfb.log" &
  xvfb_pid=$!
  wait_for --every 0.05 10 "Xvfb gave no display number" xvfb_started "$number"
  DISPLAY=":$(head -n 1 "$number")"
  export DISPLAY
}

xvfb_started() {
  running "$xvfb_pid" || fail "Xvfb did not start: $(cat "$e2e_files/xvfb.log")"
  [[ -s "$1" ]]
}

stop_xvfb() {
  stop_pid "$xvfb_pid"
  xvfb_pid=""
  unset DISPLAY
}

# Waits at most SECONDS for a visible window that `xdotool search` finds
# with the criteria (--name REGEX, --class NAME); its id goes to `window`.
# shellcheck disable=SC2034 # window is for the script to read
find_window() {
  local seconds=$1
  shift
  window=$(timeout "$seconds" xdotool search --sync --onlyvisible "$@" | head -n 1) ||
    fail "no window appeared ($*)"
}

# --- A terminal in tmux --------------------------------------------------------

# The script's own tmux server, on a socket in its scratch directory.
in_tmux() { tmux -S "$tmux_socket" "$@"; }

# A detached session of the size (COLUMNSxROWS) running the command in the
# directory, without anyone's tmux configuration; the other helpers act on
# the session started last.
#   start_tmux SESSION SIZE DIRECTORY COMMAND [ARGUMENT...]
start_tmux() {
  tmux_session=$1
  local size=$2 directory=$3
  shift 3
  in_tmux -f /dev/null new-session -d -s "$tmux_session" -x "${size%x*}" -y "${size#*x}" \
    -c "$directory" "$@"
}

stop_tmux() {
  in_tmux kill-server 2>/dev/null || true
  rm -f "$tmux_socket"
  tmux_session=""
}

screen_text() { in_tmux capture-pane -p -t "$tmux_session"; }
send_keys() { in_tmux send-keys -t "$tmux_session" "$@"; }
type_line() { send_keys -l "$1" && send_keys Enter; }
# A value of the pane, such as #{alternate_on} or #{cursor_flag}.
pane_value() { in_tmux display-message -p -t "$tmux_session" "$1"; }

screen_shows() { [[ "$(screen_text)" == *"$1"* ]]; }

# Polls until the text is on the screen. The program's longest pause is
# 6.5 s, so 20 s (unless told otherwise) means it is not coming.
wait_for_text() { wait_for "${2:-20}" "\"$1\" never appeared" screen_shows "$1"; }

# The text of a row (1-based) from a column on, so many characters long,
# the row padded with blanks (tmux drops those at its end).
cells_at() {
  local line blanks
  line=$(screen_text | sed -n "${1}p")
  blanks=$(($2 - 1 + $3 - ${#line}))
  ((blanks <= 0)) || line+=$(printf '%*s' "$blanks" '')
  printf '%s' "${line:$2-1:$3}"
}

expect_at() {
  local found
  found=$(cells_at "$1" "$2" "${#3}")
  [[ "$found" == "$3" ]] || fail "row $1, column $2: wanted \"$3\", found \"$found\""
}
