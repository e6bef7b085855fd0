#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The progress as a page, as a parent meets it from the desktop menu: a
# month of practice of two children written by --report as one page that
# needs nothing else (no script, nothing fetched), printed by a browser in
# at most two pages on Letter and on A4; --show-report writes it into the
# directory and opens it with xdg-open, and says so in one sentence where
# nothing can open it. The pages' pictures stay in $TWQ_SHOTS when set.
set -euo pipefail
export LC_ALL=C.UTF-8

program=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run=setup
fail() {
  echo "FAIL ($run): $*" >&2
  exit 1
}

# Thirty days of March, a run a day for Ann and every other day for Ben,
# with a problems log whose facts repeat: 7 x 8 never right for Ann.
python3 - "$work" <<'PY'
import sys
work = sys.argv[1]
runs = ["end time\tdisplay\tending" + "".join(
    f"\tlevel {l} posed\tlevel {l} 1st try\tlevel {l} 2nd try\tlevel {l} 3rd try\tlevel {l} never right"
    for l in (1, 2, 3)) + "\tstart time\tlearner"]
problems = ["start time\tlearner\tlevel\tfirst number\tsecond number\tright at"
            "\ttry 1 typed\ttry 1 seconds\ttry 2 typed\ttry 2 seconds\ttry 3 typed\ttry 3 seconds"]
for day in range(1, 31):
    for learner, every in (("Ann", 1), ("Ben", 2)):
        if day % every:
            continue
        start = f"2024-03-{day:02d}T16:00:00+01:00"
        end = f"2024-03-{day:02d}T16:10:00+01:00"
        facts = [(7, 8, 0), (2, 3, 1), (4, 6, 1), (6, 7, 2 if learner == "Ann" else 1), (3, 4, 1)]
        counts = [0, 0, 0, 0]
        for first, second, right in facts:
            tries = 3 if right == 0 else right
            cells = []
            for t in range(3):
                if t < tries:
                    typed = str(first * second) if t + 1 == right else "1"
                    seconds = 8.0 - day * 0.2 if t == 0 else 3.0
                    cells += [typed, f"{seconds:.1f}"]
                else:
                    cells += ["", ""]
            problems.append("\t".join([start, learner, "1", str(first), str(second),
                                       str(right) if right else "never"] + cells))
            counts[right - 1 if right else 3] += 1
        runs.append("\t".join([end, "EGA/VGA", "results", str(len(facts))] +
                              [str(c) for c in counts] + ["0"] * 10 + [start, learner]))
open(f"{work}/TBW-QSTP.TSV", "w").write("\n".join(runs) + "\n")
open(f"{work}/TBW-QSTP-PROBLEMS.TSV", "w").write("\n".join(problems) + "\n")
PY

run=report
"$program" --report "$work/report.html" -C "$work" >"$work/out" || fail "status $?"
[[ "$(cat "$work/out")" == "The report is in $work/report.html." ]] || fail "$(cat "$work/out")"
page=$(cat "$work/report.html")
[[ "$page" == "<!DOCTYPE html>"* && "$page" == *"<h2>Ann</h2>"* && "$page" == *"<h2>Ben</h2>"* ]] ||
  fail "not a page of both learners"
[[ "$page" == *"7 × 8: missed 30 times of 30, never right 30 times"* ]] || fail "Ann's 7 x 8"
for outside in "<script" "http:" "https:" " src=" "<link" "@import" "url("; do
  [[ "$page" != *"$outside"* ]] || fail "the page holds $outside"
done
"$program" --report "$work/ben.html" --learner Ben -C "$work" >/dev/null
[[ "$(cat "$work/ben.html")" != *"<h2>Ann</h2>"* ]] || fail "--learner Ben shows Ann"

run=print
if ! command -v chromium >/dev/null || ! command -v pdfinfo >/dev/null; then
  echo "report: SKIP printing, no chromium or pdfinfo (scripts/install-deps.sh --test --web)"
else
  sed 's|</style>|@page { size: A4; }</style>|' "$work/report.html" >"$work/a4.html"
  for paper in letter a4; do
    file="$work/report.html"
    [[ "$paper" == a4 ]] && file="$work/a4.html"
    timeout 120 chromium --headless --no-sandbox --disable-gpu --no-pdf-header-footer \
      --user-data-dir="$work/chromium" --print-to-pdf="$work/$paper.pdf" "file://$file" \
      >/dev/null 2>&1 || fail "chromium could not print on $paper"
    pages=$(pdfinfo "$work/$paper.pdf" | sed -n 's/^Pages: *//p')
    ((pages >= 1 && pages <= 2)) || fail "$pages pages on $paper"
    if [[ -n "${TWQ_SHOTS:-}" ]]; then
      mkdir -p "$TWQ_SHOTS"
      pdftoppm -png -r 60 "$work/$paper.pdf" "$TWQ_SHOTS/report-$paper"
    fi
  done
fi

# A desktop's opener that notes what it was asked to open.
run=show-report
mkdir -p "$work/bin" "$work/state"
cat >"$work/bin/xdg-open" <<OPEN
#!/bin/sh
echo "\$1" > "$work/opened"
OPEN
chmod +x "$work/bin/xdg-open"
PATH="$work/bin:$PATH" XDG_STATE_HOME="$work/state" "$program" --state-directory --show-report ||
  fail "status $?"
shown="$work/state/tablewright-quickstep/TBW-QSTP-REPORT.HTML"
[[ "$(cat "$work/opened")" == "$shown" && -s "$shown" ]] || fail "opened $(cat "$work/opened")"

run=nothing-opens-it
printf '#!/bin/sh\nexit 3\n' >"$work/bin/xdg-open"
set +e
err=$(PATH="$work/bin:$PATH" XDG_STATE_HOME="$work/state" "$program" --state-directory \
  --show-report 2>&1 >/dev/null)
status=$?
set -e
((status == 1)) || fail "status $status"
[[ "$err" == "tablewright-quickstep: nothing could open the report $shown (xdg-open found no program for it)" ]] ||
  fail "$err"

run=desktop-entry
entry="$(dirname "$0")/../../data/tablewright-quickstep.desktop"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entry" >/dev/null || fail "the desktop entry is not valid"
fi
grep -q '^Exec=tablewright-quickstep --state-directory --show-report$' "$entry" ||
  fail "no Show progress action"
echo "report: all runs passed"
