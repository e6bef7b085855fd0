#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package, checks it as Debian's tools do, installs it
# into this machine with apt-get, and tries it from the installed paths as a
# newcomer would: --version, the manual page, and the menu entry's command
# under Xvfb, which must keep its configuration file in the XDG state
# directory. A package that was not installed before is removed at the end.
#
# Usage: scripts/package-test.sh [--keep-screenshot FILE]
set -euo pipefail
cd "$(dirname "$0")/.."

keep=""
if [[ "${1:-}" == --keep-screenshot ]]; then
  keep=$(realpath "$2")
fi

work=$(mktemp -d)
xvfb_pid=""
tutor_pid=""
installed_here=false
sudo_prefix=()
if [[ $(id -u) -ne 0 ]]; then
  sudo_prefix=(sudo)
fi

clean_up() {
  for pid in "$tutor_pid" "$xvfb_pid"; do
    if [[ -n "$pid" ]]; then
      kill "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
    fi
  done
  if $installed_here; then
    "${sudo_prefix[@]}" apt-get remove -y -q -o DPkg::Lock::Timeout=300 tablewright-quickstep \
      >/dev/null
  fi
  rm -rf "$work"
}
trap clean_up EXIT

fail() {
  echo "FAIL (package): $*" >&2
  if [[ -f "$work/tutor.log" ]]; then
    echo "--- the program's output:" >&2
    cat "$work/tutor.log" >&2
  fi
  exit 1
}

# --- Build and check the package ---------------------------------------------

# Debian's own hardening flags; no tests or benchmarks in this build.
export CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
export LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBUILD_TESTING=OFF >/dev/null
cmake --build build-package -j "$(nproc)"
rm -f build-package/*.deb
(cd build-package && cpack >/dev/null)
package=$(realpath build-package/tablewright-quickstep_*.deb)
version=$(dpkg-deb --field "$package" Version)
echo "package: $package"

lintian --fail-on error --info "$package" || fail "lintian found errors"
desktop-file-validate data/tablewright-quickstep.desktop || fail "the desktop entry is not valid"
appstreamcli validate --no-net build-package/data/*.metainfo.xml || fail "the metainfo is not valid"
man --warnings -l build-package/man/tablewright-quickstep.6 >/dev/null 2>"$work/man.log"
[[ ! -s "$work/man.log" ]] || fail "the manual page has warnings: $(cat "$work/man.log")"

# --- Install it and use it from the installed paths --------------------------

if ! dpkg-query -W -f='${Status}' tablewright-quickstep 2>/dev/null | grep -q 'install ok installed'; then
  installed_here=true
fi
DEBIAN_FRONTEND=noninteractive "${sudo_prefix[@]}" apt-get install -y -q --reinstall \
  -o DPkg::Lock::Timeout=300 "$package" >/dev/null

[[ $(command -v tablewright-quickstep) == /usr/bin/tablewright-quickstep ]] ||
  fail "tablewright-quickstep is not found as /usr/bin/tablewright-quickstep"
[[ $(tablewright-quickstep --version) == "tablewright-quickstep $version" ]] ||
  fail "--version says '$(tablewright-quickstep --version)', the package is $version"
tablewright-quickstep --help | grep -q -- '--state-directory' || fail "--help lacks the options"

# Slim Debian images tell dpkg to leave manual pages out; the page is then
# read from the package itself.
if grep -qs '^path-exclude=*/usr/share/man' /etc/dpkg/dpkg.cfg.d/*; then
  echo "package: dpkg leaves manual pages out on this machine; reading the package's page"
  dpkg-deb -x "$package" "$work/unpacked"
  manual="$work/unpacked/usr/share/man/man6/tablewright-quickstep.6.gz"
  export MANPATH="$work/unpacked/usr/share/man"
else
  manual=$(man -w 6 tablewright-quickstep) || fail "man finds no page 6 tablewright-quickstep"
  [[ $manual == /usr/share/man/man6/tablewright-quickstep.6.gz ]] || fail "the manual is at $manual"
fi
man --warnings -l "$manual" >/dev/null 2>"$work/man.log"
[[ ! -s "$work/man.log" ]] || fail "the installed manual has warnings: $(cat "$work/man.log")"
MANWIDTH=80 man 6 tablewright-quickstep 2>/dev/null | grep -q 'EXIT STATUS' ||
  fail "the installed manual does not read"

entry=/usr/share/applications/tablewright-quickstep.desktop
desktop-file-validate "$entry" || fail "the installed desktop entry is not valid"
appstreamcli validate --no-net /usr/share/metainfo/*tablewright_quickstep*.metainfo.xml ||
  fail "the installed metainfo is not valid"
for size in 16 32 48 64 128 256; do
  icon=/usr/share/icons/hicolor/${size}x${size}/apps/tablewright-quickstep.png
  [[ $(identify -format '%wx%h' "$icon") == "${size}x${size}" ]] || fail "$icon is not ${size}x${size}"
done

# --- The menu entry's command, as a desktop starts it ------------------------

: >"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
deadline=$((SECONDS + 10))
until [[ -s "$work/display" ]]; do
  kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  ((SECONDS < deadline)) || fail "Xvfb gave no display number"
  sleep 0.05
done

command=$(sed -n 's/^Exec=//p' "$entry")
mkdir -p "$work/home" "$work/elsewhere"
(cd "$work/elsewhere" &&
  exec env -u XDG_STATE_HOME HOME="$work/home" DISPLAY=":$(head -n 1 "$work/display")" \
    sh -c "exec $command") >"$work/tutor.log" 2>&1 &
tutor_pid=$!
export DISPLAY=":$(head -n 1 "$work/display")"
window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Tablewright-Quickstep$' |
  head -n 1) || fail "the menu entry's command ($command) opened no window"

# The first start writes a file holding 0 before it asks for the display kind,
# and the kind typed afterwards: both in the state directory.
configuration="$work/home/.local/state/tablewright-quickstep/TBW-QSTP.CFG"
wait_for_configuration() {
  local wanted=$1 deadline=$((SECONDS + 10))
  until [[ -f "$configuration" && $(od -An -tx1 "$configuration" | tr -d ' \n') == "$wanted" ]]; do
    ((SECONDS < deadline)) || fail "the state directory holds no configuration file of $wanted"
    sleep 0.1
  done
}
wait_for_configuration 2030200d0a
xdotool windowfocus --sync "$window"
xdotool type --delay 50 3
wait_for_configuration 2033200d0a
if [[ -n "$keep" ]]; then
  sleep 1
  import -window root "$keep"
fi
[[ ! -e "$work/elsewhere/TBW-QSTP.CFG" && ! -e "$work/home/TBW-QSTP.CFG" ]] ||
  fail "the menu entry's run wrote a configuration file outside the state directory"

kill -TERM "$tutor_pid"
status=0
wait "$tutor_pid" || status=$?
tutor_pid=""
((status == 0)) || fail "the tutor ended with status $status after SIGTERM"
echo "package: built, checked, installed and started from its menu entry"
