#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the libFuzzer targets of fuzz/ and runs every one of them at once,
# each for the same number of seconds (20 unless given), from its seed
# corpus in fuzz/corpus/. Fails when any target finds an input that crashes
# it or breaks one of its checks; the input is kept in the folder named.
#
#   scripts/fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-20}
# Every fuzz/<name>_fuzz.cpp is a target; its seeds are in fuzz/corpus/<name>
# or fuzz/corpus/<name>_fuzz.
targets=()
for source in fuzz/*_fuzz.cpp; do
  name=$(basename "$source" .cpp)
  targets+=("${name%_fuzz}")
done
# The longest input worth trying, where 4096 bytes would mostly be waste.
declare -A max_len=([window_keys]=512 [single_key_readers]=512 [number_text]=256
  [line_edit]=1024)

cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DTWQ_FUZZ=ON -DBUILD_TESTING=OFF \
  -DTWQ_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target "${targets[@]/%/_fuzz}"

work=$(mktemp -d /tmp/twq-fuzz-XXXXXX)
pids=()
for target in "${targets[@]}"; do
  # A copy, so that what a run adds stays out of the repository.
  mkdir -p "$work/$target/corpus" "$work/$target/findings"
  seeds=fuzz/corpus/$target
  [[ -d $seeds ]] || seeds=fuzz/corpus/${target}_fuzz
  cp "$seeds"/* "$work/$target/corpus/"
  # Absolute paths: a target may change its current directory.
  build-fuzz/fuzz/"${target}"_fuzz -max_total_time="$seconds" -max_len="${max_len[$target]:-4096}" \
    -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/$target/findings/" "$work/$target/corpus" >"$work/$target/log" 2>&1 &
  pids+=($!)
done

failed=0
for index in "${!targets[@]}"; do
  target=${targets[$index]}
  if wait "${pids[$index]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$target/log")
    echo "fuzz $target: clean, $runs inputs in ${seconds} s"
  else
    failed=1
    echo "fuzz $target: FOUND a failing input, kept in $work/$target/findings:" >&2
    tail -n 30 "$work/$target/log" >&2
  fi
done
if [[ $failed == 0 ]]; then
  rm -rf "$work"
fi
exit "$failed"
