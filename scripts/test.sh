#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the tutor with g++ and with clang++ (warnings as errors), and the
# program once more with link-time optimisation, which fails on two classes
# of one name; checks the format of every source, and runs every test under AddressSanitizer
# and UndefinedBehaviorSanitizer (leaks included); then runs the fuzz
# targets, the web page (scripts/build-web.sh --test), and builds the Debian
# package, installs it and tries it (scripts/package-test.sh). Each stage
# says how long it took, and the times are listed again at the end.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
stage_times=()
stage() {
  local name=$1 start=$SECONDS
  shift
  echo "=== $name"
  "$@"
  stage_times+=("$(printf '%-22s %5d s' "$name" $((SECONDS - start)))")
  echo "=== $name: $((SECONDS - start)) s"
}
list_stage_times() {
  echo "stage times (the whole run: ${SECONDS} s on $jobs cores):"
  printf '  %s\n' "${stage_times[@]}"
}
trap list_stage_times EXIT

check_format() {
  git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
}

build_gcc() {
  cmake -S . -B build-gcc -G Ninja -DCMAKE_CXX_COMPILER=g++ -DTWQ_WARNINGS_AS_ERRORS=ON \
    -DTWQ_BENCHMARKS=ON
  cmake --build build-gcc -j "$jobs"
}

# The program alone, optimised across its files at link time, where the
# linker sees every class of a name at once: two different classes of one
# name (a breach of the One Definition Rule, which no single file shows)
# fail the build.
build_one_definition() {
  cmake -S . -B build-odr -G Ninja -DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_TESTING=OFF -DCMAKE_INTERPROCEDURAL_OPTIMIZATION=ON -DCMAKE_CXX_FLAGS="-Werror=odr" \
    -DCMAKE_EXE_LINKER_FLAGS="-Werror=odr"
  cmake --build build-odr -j "$jobs" --target tablewright-quickstep
}

build_sanitize() {
  cmake -S . -B build-sanitize -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
    -DTWQ_WARNINGS_AS_ERRORS=ON -DTWQ_SANITIZE=ON
  cmake --build build-sanitize -j "$jobs"
}

stage "install packages" scripts/install-deps.sh --test
stage "format" check_format
stage "g++ build" build_gcc
stage "one definition (LTO)" build_one_definition
stage "g++ unit tests" ctest --test-dir build-gcc --output-on-failure -j "$jobs" -LE e2e
# Each benchmark runs for a moment, so that none rots; timings are not judged here.
stage "benchmarks" build-gcc/bench/twq_bench --benchmark_min_time=0.01
stage "clang sanitizer build" build_sanitize
stage "sanitizer tests" ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
# Every libFuzzer target at once for 20 s; any finding fails.
stage "fuzz" scripts/fuzz.sh 20
# The tutor as a web page: its unit tests under Node and the page in headless Chromium.
stage "web page" scripts/build-web.sh --test
stage "Debian package" scripts/package-test.sh
