#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages the tutor needs to build, run and be tested.
# Runs as root or through sudo; installs only what is missing. With
# --check it installs nothing: it names what is missing, with the command
# that installs it, and fails if anything is.
set -euo pipefail

build_packages=(cmake make ninja-build g++ pkg-config libsdl2-dev libx11-dev libchafa-dev
  libncurses-dev console-setup-linux libpng-dev zlib1g-dev libglib2.0-dev scdoc dpkg-dev file libwayland-dev)
# The title bar of the window on Wayland, where the window draws its own:
# libdecor's plugin, which SDL's package only recommends and an install
# without recommended packages leaves out.
run_packages=(libdecor-0-plugin-1-cairo)
test_packages=(clang clang-format clang-tidy libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev tmux xvfb xauth xdotool
  imagemagick python3 lintian desktop-file-utils appstream man-db vim xterm libxtst6 stterm screen
  locales fonts-dejavu-core strace weston shellcheck)
# The other terminal emulators of tests/e2e/all_terminals.sh.
terminal_packages=(rxvt-unicode mlterm kitty alacritty)

# The page (scripts/build-web.sh): Emscripten, the acorn its linker runs on
# Node, binaryen's optimiser, terser and esbuild for the last pass over the
# page's code and stylesheets, and for its tests GoogleTest's sources and a
# browser to drive (which also prints the progress report to PDF, which
# poppler-utils pages).
web_packages=(emscripten node-acorn nodejs python3 binaryen terser esbuild)
web_test_packages=(googletest chromium poppler-utils)

wanted=("${build_packages[@]}" "${run_packages[@]}")
checking=false
sets=()
for option in "$@"; do
  case "$option" in
    --test) wanted+=("${test_packages[@]}") ;;
    --terminals) wanted+=("${test_packages[@]}" "${terminal_packages[@]}") ;;
    --web) wanted+=("${web_packages[@]}") ;;
    --check) checking=true; continue ;;
    *) echo "usage: $0 [--check] [--test] [--terminals] [--web]" >&2; exit 2 ;;
  esac
  sets+=("$option")
done
if [[ " $* " == *" --test "* && " $* " == *" --web "* ]]; then
  wanted+=("${web_test_packages[@]}")
fi

missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi
if $checking; then
  echo "missing packages: ${missing[*]}" >&2
  echo "to install them: sudo $0${sets[*]:+ ${sets[*]}}" >&2
  exit 1
fi

sudo_prefix=()
if [[ $(id -u) -ne 0 ]]; then
  sudo_prefix=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_prefix[@]}" apt-get update -q
"${sudo_prefix[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
