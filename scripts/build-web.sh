#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the tutor as a web page into build-web/site/ (index.html with its
# scripts, stylesheet and .wasm beside it; any static web host serves the
# folder as it is).
# With --test, also builds the unit tests with em++ and runs them under
# Node, then drives the page in headless Chromium (tests/web/page_test.mjs,
# which writes its figures to build-web/page-figures.json;
# tests/web/touch_test.mjs, the page on touch screens;
# tests/web/progress_test.mjs and progress_phone_test.mjs, the Progress
# view, on a desktop and on a phone;
# tests/web/access_test.mjs, the page with a screen reader and the keyboard
# alone; and
# tests/web/offline_test.mjs for what surrounds the tutor: loading,
# failing, installing, offline, a screen reader, the blink's cost, with its
# figures in build-web/offline-figures.json). Each runs on node:test, with
# tests/web/reporter.mjs's closing line. TWQ_JOBS limits the build's jobs.
set -euo pipefail
cd "$(dirname "$0")/.."

testing=false
# What is missing is installed only in CI or when asked (--system);
# otherwise it is named, with the command that installs it.
packages=(--check)
[[ -z "${CI:-}" ]] || packages=()
for option in "$@"; do
  case "$option" in
    --test) testing=true ;;
    --system) packages=() ;;
    *) echo "usage: $0 [--test] [--system]" >&2; exit 2 ;;
  esac
done

if $testing; then
  scripts/install-deps.sh "${packages[@]}" --web --test
else
  scripts/install-deps.sh "${packages[@]}" --web
fi

jobs=${TWQ_JOBS:-$(($(nproc) < 8 ? $(nproc) : 8))}

# What runs at build and test time is built for this machine: the font
# generator, the icon's painter, and the native program's screens the page
# is compared with.
host_targets=(twq_fontgen twq_icongen)
if $testing; then
  host_targets+=(twq_screen_after_keys)
fi
cmake -S . -B build-web/host -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING="$testing" >/dev/null
cmake --build build-web/host -j "$jobs" --target "${host_targets[@]}"

emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_TESTING="$testing" \
  -DTWQ_WARNINGS_AS_ERRORS=ON -DTWQ_HOST_FONTGEN="$PWD/build-web/host/twq_fontgen" \
  -DTWQ_HOST_ICONGEN="$PWD/build-web/host/twq_icongen" >/dev/null
# One page test in headless Chromium. Chromium's virtual time now and then
# stalls a page load for good; such a test ends after 5 minutes and runs
# once more, and only a stall the second time, or any failure, fails.
page_test() {
  local status=0
  timeout 300 node --test-reporter=./tests/web/reporter.mjs "$@" || status=$?
  if ((status == 124)); then
    echo "page test $1 stalled for 5 minutes; running it once more" >&2
    status=0
    timeout 300 node --test-reporter=./tests/web/reporter.mjs "$@" || status=$?
  fi
  return "$status"
}

if $testing; then
  cmake --build build-web -j "$jobs"
  ctest --test-dir build-web --output-on-failure -j "$jobs"
  page_test tests/web/page_test.mjs build-web/site \
    build-web/host/tests/twq_screen_after_keys build-web/page-figures.json
  page_test tests/web/touch_test.mjs build-web/site build-web/host/tests/twq_screen_after_keys
  page_test tests/web/progress_test.mjs build-web/site build-web/host/tests/twq_screen_after_keys
  page_test tests/web/progress_phone_test.mjs build-web/site
  page_test tests/web/access_test.mjs build-web/site build-web/host/tests/twq_screen_after_keys
  page_test tests/web/offline_test.mjs build-web/site build-web/offline-figures.json
else
  cmake --build build-web -j "$jobs" --target twq_page
fi
echo "The page is in build-web/site/"
