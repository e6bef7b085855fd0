#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real tutor in a terminal, tried as a hostile learner and a parent's
# shell would: tmux panes of random sizes, random keys and escape sequences,
# resizes while it runs, and one signal at a random moment. After every run
# the terminal must be as it was (stty -g, main screen, cursor shown), the
# configuration file must hold a whole line of a kind (or what it held), and
# no new content may be left beside it. A run the signal did not end is
# ended with SIGTERM. Prints one line per run and a table by signal; exits
# non-zero when any run failed. Takes about 8 s a run.
#
#   scripts/tmux-soak.sh [PROGRAM] [RUNS] [SEED]
#
# PROGRAM defaults to build/tablewright-quickstep; the same SEED gives the
# same keys, sizes, signals and moments; TWQ_KEEP_WORK=1 keeps the runs'
# files.
set -uo pipefail
export LC_ALL=C.UTF-8

program=$(realpath "${1:-build/tablewright-quickstep}")
runs=${2:-30}
RANDOM=${3:-$$}
seed_used=${3:-$$}
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/../tests/e2e/lib.sh"

signals=(TERM HUP INT PIPE USR1 USR2 ALRM XCPU VTALRM XFSZ QUIT)
keys=(0 1 2 3 4 5 6 7 8 9 Enter Enter Enter y n Y N Space BSpace Escape Tab Up Down Left Right
      Home End PageUp PageDown F1 F5 F10 F12 IC DC a z '?' ',' '.')
# Raw sequences: some a terminal sends, some cut short, some it never sends.
# Not Ctrl+Z: it stops the tutor until the shell's fg, which random keys
# cannot stand in for (tests/e2e/job_control_test.sh stops and resumes it).
sequences=($'\e[A' $'\e[1;5C' $'\eOP' $'\e[15~' $'\e[200~pasted\e[201~' $'\e[' $'\e[9999;9999H'
           $'\e]0;title\a' $'\e[?1049h' $'\e[<0;10;10M' $'\xff\xfe' $'\xc3' $'\e\e\e' $'\x03')
sizes=("80 25" "80 24" "132 43" "40 12" "79 25" "200 60" "20 5" "100 30")

declare -A failed_by total_by
failures=0

pane() { pane_value "$1" 2>/dev/null; }
alive() { [[ -f "$dir/pid" ]] && kill -0 "$(cat "$dir/pid")" 2>/dev/null; }

random_input() {
  case $((RANDOM % 10)) in
    0) send_keys -l "${sequences[RANDOM % ${#sequences[@]}]}" ;;
    1) read -r w h <<<"${sizes[RANDOM % ${#sizes[@]}]}"
       in_tmux resize-window -t soak -x "$w" -y "$h" ;;
    *) send_keys "${keys[RANDOM % ${#keys[@]}]}" ;;
  esac
}

for ((run = 1; run <= runs; run++)); do
  dir="$work/$run"
  mkdir -p "$dir"
  stored_choice=$((RANDOM % 5))
  case $stored_choice in
    0) ;;                                   # no file: the question comes
    *) printf ' %d \r\n' $((stored_choice - 1)) >"$dir/TBW-QSTP.CFG" ;;
  esac
  before=$(cat "$dir/TBW-QSTP.CFG" 2>/dev/null || echo none)
  read -r w h <<<"${sizes[RANDOM % ${#sizes[@]}]}"
  signal=${signals[RANDOM % ${#signals[@]}]}
  signal_at=$((RANDOM % 60))                # in steps of 0.1 s
  start_tmux soak "${w}x${h}" "$dir" env -u DISPLAY -u WAYLAND_DISPLAY TERM=xterm-256color \
    bash --norc --noprofile
  # Each file is written whole before it takes its name, so that the
  # checks below never read one half written.
  send_keys -l "PS1='> '; stty -g > stty.before; bash -c 'echo \$\$ > pid; exec \"\$0\"' '$program' 2>stderr; echo \$? > status.part; mv status.part status; stty -g > stty.part; mv stty.part stty.after"
  send_keys Enter
  for ((i = 0; i < 50; i++)); do [[ -f "$dir/pid" ]] && break; sleep 0.1; done

  sent=no
  for ((step = 0; step < 80; step++)); do
    if ((step == signal_at)) && alive; then
      kill -s "$signal" "$(cat "$dir/pid")" 2>/dev/null && sent=yes
    fi
    [[ -f "$dir/status" ]] && break
    random_input
    sleep 0.1
  done
  ended="itself"
  [[ $sent == yes ]] && ended="$signal"
  if alive; then
    kill -s TERM "$(cat "$dir/pid")" 2>/dev/null
    ended="$ended, then TERM"
  fi
  for ((i = 0; i < 100; i++)); do [[ -f "$dir/stty.after" ]] && break; sleep 0.1; done
  problems=()
  if alive; then
    problems+=("hung after SIGTERM")
    kill -s KILL "$(cat "$dir/pid")" 2>/dev/null
    for ((i = 0; i < 50; i++)); do [[ -f "$dir/stty.after" ]] && break; sleep 0.1; done
  fi
  status=$(cat "$dir/status" 2>/dev/null || echo "?")
  cmp -s "$dir/stty.before" "$dir/stty.after" ||
    problems+=("stty -g changed: $(cat "$dir/stty.before" 2>/dev/null) -> $(cat "$dir/stty.after" 2>/dev/null)")
  [[ "$(pane '#{alternate_on}')" == 0 ]] || problems+=("left on the alternate screen")
  [[ "$(pane '#{cursor_flag}')" == 1 ]] || problems+=("cursor hidden")
  after=$(cat "$dir/TBW-QSTP.CFG" 2>/dev/null || echo none)
  if [[ "$after" != "$before" && ! "$after" =~ ^\ [0-3]\ $'\r'$ ]]; then
    problems+=("file holds $(od -An -c "$dir/TBW-QSTP.CFG" | tr -s ' ' | head -c 60)")
  fi
  compgen -G "$dir/TBW-QSTP.CFG.new*" >/dev/null && problems+=("new content left beside the file")
  case "$ended" in
    TERM | HUP | INT) [[ "$status" == 0 ]] || problems+=("status $status, not 0") ;;
  esac

  key="${ended%%,*}"
  total_by[$key]=$((${total_by[$key]:-0} + 1))
  if ((${#problems[@]})); then
    failures=$((failures + 1))
    failed_by[$key]=$((${failed_by[$key]:-0} + 1))
    printf 'run %2d  %3sx%-3s ended by %-14s status %-3s FAIL: %s\n' "$run" "$w" "$h" "$ended" \
      "$status" "$(IFS=';'; echo "${problems[*]}")"
    [[ -s "$dir/stderr" ]] && sed 's/^/        stderr: /' "$dir/stderr" | head -3
  else
    printf 'run %2d  %3sx%-3s ended by %-14s status %-3s ok\n' "$run" "$w" "$h" "$ended" "$status"
  fi
  stop_tmux
done

echo
echo "seed $seed_used: $runs runs, $failures failed"
printf '%-10s %5s %7s\n' "ended by" runs failed
for key in "${!total_by[@]}"; do
  printf '%-10s %5d %7d\n' "$key" "${total_by[$key]}" "${failed_by[$key]:-0}"
done | sort
((failures == 0))
