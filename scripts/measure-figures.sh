#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Prints the figures the README leaves to be measured, from a build as the
# README's install makes it (build-figures, without the tests): the
# program's size as built, with its debugging information, and as the
# package and `cmake --install --strip` install it; and the overrides the
# package gives lintian, each with its reason in data/lintian-overrides.
#
#   scripts/measure-figures.sh        (TWQ_JOBS limits the build's jobs)
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${TWQ_JOBS:-$(nproc)}
build="build-figures"
cmake -S . -B "$build" -G Ninja -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j "$jobs" >/dev/null

prefix=$(mktemp -d -t twq-figures-XXXXXX)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" --strip >/dev/null

# Sizes in kilobytes and megabytes of 1000.
size() { stat -c %s "$1"; }
built=$(size "$build/tablewright-quickstep")
stripped=$(size "$prefix/bin/tablewright-quickstep")
overrides=$(grep -cv '^\s*\(#\|$\)' data/lintian-overrides)
printf 'program as built (%s): %s bytes, %d.%d MB\n' "$(cmake -L -N "$build" |
  sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p')" "$built" $((built / 1000000)) $((built / 100000 % 10))
printf 'program installed, stripped: %s bytes, %d KB\n' "$stripped" $((stripped / 1000))
printf 'lintian overrides of the package: %s\n' "$overrides"
