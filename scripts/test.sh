#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The project's checks, in stages: the packages they need, the format of
# every source and the shell scripts' lint, the tutor built with g++ and
# with clang++ (warnings as errors) and once more with link-time
# optimisation, which fails on two classes of one name, every test under
# AddressSanitizer and UndefinedBehaviorSanitizer (leaks included), the
# fuzz targets, the web page (scripts/build-web.sh --test) and the Debian
# package (scripts/package-test.sh). Each stage says how long it took, and the
# times are listed again at the end.
#
#   scripts/test.sh [--system] [STAGE...]   the stages named (and those they
#                                            need), or every stage
#   scripts/test.sh --list                  the stages, in the order they run
#
# Nothing is installed into the system (packages, the .deb) unless CI is set
# or --system is given: a missing package is named, with the command that
# installs it, and the package is built and checked but not installed.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
system=false
[[ -z "${CI:-}" ]] || system=true

# --- The stages ----------------------------------------------------------------

check_packages() {
  if $system; then
    scripts/install-deps.sh --test
  else
    scripts/install-deps.sh --check --test
  fi
}

check_format() {
  git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
}

# Every script of scripts/ and tests/e2e, with the files they source.
check_shell() {
  git ls-files -z 'scripts/*.sh' 'tests/e2e/*.sh' .ci/run | xargs -0 shellcheck -x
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

unit_tests() { ctest --test-dir build-gcc --output-on-failure -j "$jobs" -LE e2e; }

# Each benchmark runs for a moment, so that none rots; timings are not judged here.
benchmarks() { build-gcc/bench/twq_bench --benchmark_min_time=0.01; }

build_sanitize() {
  cmake -S . -B build-sanitize -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
    -DTWQ_WARNINGS_AS_ERRORS=ON -DTWQ_SANITIZE=ON
  cmake --build build-sanitize -j "$jobs"
}

sanitizer_tests() { ctest --test-dir build-sanitize --output-on-failure -j "$jobs"; }

# Every libFuzzer target at once for 20 s; any finding fails.
fuzz() { scripts/fuzz.sh 20; }

system_option() {
  if $system; then
    echo --system
  fi
}

# The tutor as a web page: its unit tests under Node and the page in headless Chromium.
web_page() {
  # shellcheck disable=SC2046 # the option is one word or none
  scripts/build-web.sh --test $(system_option)
}

# shellcheck disable=SC2046 # the option is one word or none
debian_package() { scripts/package-test.sh $(system_option); }

# name | what it does | its function | the stage it needs first, if any
stages=(
  "packages|the Debian packages the tests need|check_packages|"
  "format|every .cpp and .h as clang-format leaves it|check_format|"
  "shellcheck|shellcheck over scripts/ and tests/e2e|check_shell|"
  "gcc|the g++ build: program, tests, benchmarks|build_gcc|"
  "odr|the program linked with link-time optimisation: one class to a name|build_one_definition|"
  "unit|the unit tests of the g++ build|unit_tests|gcc"
  "bench|every benchmark for a moment|benchmarks|gcc"
  "sanitize-build|the clang++ build with the sanitizers|build_sanitize|"
  "sanitize|every test of the sanitizer build, end-to-end ones too|sanitizer_tests|sanitize-build"
  "fuzz|every fuzz target, 20 s at once|fuzz|"
  "web|the web page's build, its tests under Node and in Chromium|web_page|"
  "package|the Debian package built twice, checked (installed and tried with --system)|debian_package|"
)

stage_field() {
  local entry
  for entry in "${stages[@]}"; do
    if [[ "${entry%%|*}" == "$1" ]]; then
      IFS='|' read -r -a fields <<<"$entry"
      echo "${fields[$2]:-}"
      return 0
    fi
  done
  return 1
}

list_stages() {
  local entry name what
  for entry in "${stages[@]}"; do
    IFS='|' read -r name what _ <<<"$entry"
    printf '%-15s %s\n' "$name" "$what"
  done
}

# --- What to run -----------------------------------------------------------------

declare -A wanted=()
want() {
  local needed
  stage_field "$1" 0 >/dev/null || {
    echo "no stage named $1; the stages are:" >&2
    list_stages >&2
    exit 2
  }
  needed=$(stage_field "$1" 3)
  [[ -z "$needed" ]] || want "$needed"
  wanted[$1]=1
}

while (($#)); do
  case "$1" in
    --list)
      list_stages
      exit 0
      ;;
    --system) system=true ;;
    -*)
      echo "usage: $0 [--system] [STAGE...] | --list" >&2
      exit 2
      ;;
    *) want "$1" ;;
  esac
  shift
done
every_stage=false
((${#wanted[@]})) || every_stage=true

stage_times=()
list_stage_times() {
  ((${#stage_times[@]})) || return 0
  echo "stage times (the whole run: ${SECONDS} s on $jobs cores):"
  printf '  %s\n' "${stage_times[@]}"
}
trap list_stage_times EXIT

for entry in "${stages[@]}"; do
  IFS='|' read -r name _ function _ <<<"$entry"
  $every_stage || [[ -n "${wanted[$name]:-}" ]] || continue
  start=$SECONDS
  echo "=== $name"
  "$function"
  stage_times+=("$(printf '%-15s %5d s' "$name" $((SECONDS - start)))")
  echo "=== $name: $((SECONDS - start)) s"
done
