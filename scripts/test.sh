#!/usr/bin/env bash
# Builds the tutor with g++ and with clang++ (warnings as errors), and runs
# every test under AddressSanitizer and UndefinedBehaviorSanitizer (leaks
# included); then runs the fuzz targets, the web page (scripts/build-web.sh
# --test), and builds the Debian package, installs it and tries it
# (scripts/package-test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --test

jobs=$(nproc)

cmake -S . -B build-gcc -G Ninja -DCMAKE_CXX_COMPILER=g++ -DTWQ_WARNINGS_AS_ERRORS=ON
cmake --build build-gcc -j "$jobs"
ctest --test-dir build-gcc --output-on-failure -j "$jobs" -LE e2e
# Each benchmark runs for a moment, so that none rots; timings are not judged here.
build-gcc/bench/twq_bench --benchmark_min_time=0.01

cmake -S . -B build-sanitize -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DTWQ_WARNINGS_AS_ERRORS=ON -DTWQ_SANITIZE=ON
cmake --build build-sanitize -j "$jobs"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

# Every libFuzzer target at once for 20 s; any finding fails.
scripts/fuzz.sh 20

# The tutor as a web page: its unit tests under Node and the page in headless Chromium.
scripts/build-web.sh --test

scripts/package-test.sh
