#!/usr/bin/env bash
# Builds the tutor as a web page into build-web/site/ (index.html with its
# .wasm and .js beside it; any static web host serves the folder as it is).
# With --test, also builds the unit tests with em++ and runs them under Node,
# then drives the page in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ "${1:-}" == "--test" ]]; then
  scripts/install-deps.sh --web --test
else
  scripts/install-deps.sh --web
fi

jobs=$(($(nproc) < 8 ? $(nproc) : 8))

# The font generator runs at build time, so it is built for this machine.
cmake -S . -B build-web/host -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-web/host -j "$jobs" --target twq_fontgen

emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DTWQ_WARNINGS_AS_ERRORS=ON -DTWQ_HOST_FONTGEN="$PWD/build-web/host/twq_fontgen" >/dev/null
if [[ "${1:-}" == "--test" ]]; then
  cmake --build build-web -j "$jobs"
  ctest --test-dir build-web --output-on-failure -j "$jobs"
else
  cmake --build build-web -j "$jobs" --target tablewright-quickstep
fi
echo "The page is in build-web/site/"
