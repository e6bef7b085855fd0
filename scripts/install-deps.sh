#!/usr/bin/env bash
# Installs the Debian packages the tutor needs to build, run and be tested.
# Runs as root or through sudo; installs only what is missing.
set -euo pipefail

build_packages=(cmake make ninja-build g++ pkg-config libsdl2-dev libchafa-dev zlib1g-dev console-setup-linux)
test_packages=(clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev tmux xvfb xauth xdotool
  imagemagick python3 xterm fonts-dejavu-core mlterm kitty stterm screen)

wanted=("${build_packages[@]}")
if [[ "${1:-}" == "--test" ]]; then
  wanted+=("${test_packages[@]}")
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

sudo_prefix=()
if [[ $(id -u) -ne 0 ]]; then
  sudo_prefix=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_prefix[@]}" apt-get update -q
"${sudo_prefix[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
