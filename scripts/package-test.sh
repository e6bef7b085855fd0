#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package twice, from two copies of the source in
# different folders, the second under a umask of 077, and requires the same
# bytes of both; checks it as
# Debian's tools do (lintian at --pedantic with no tag left but the
# explained overrides, desktop-file-validate, appstreamcli, man) and that
# the desktop's libraries are the window module's alone (the program's
# NEEDED, the package's Depends, SDL among its Recommends); then the
# install under a prefix of one's own, as the README gives it, whose window
# comes from its own module, and the source tarball (the target dist) made
# twice, from two clones, to the same bytes.
#
# In CI or with --system, it also installs the package into this machine
# with apt-get, and tries it from the installed paths as a newcomer would:
# --version, the manual page and the paths it names, the icons, the menu
# entry's command under Xvfb, which must keep its configuration file in the
# XDG state directory and show its own icon, and a window on weston (inside
# Xvfb, drawn by the processor) with no X display for the tutor at all. A
# package that was not installed before is removed at the end.
#
# Usage: scripts/package-test.sh [--system] [--keep-screenshot FILE]
# (FILE the menu entry's window under Xvfb; FILE without .png, and
# -weston.png, the window on weston.)
set -euo pipefail
cd "$(dirname "$0")/.."

keep=""
jobs=${TWQ_JOBS:-$(nproc)}
system=false
[[ -z "${CI:-}" ]] || system=true
while (($#)); do
  case "$1" in
    --system) system=true ;;
    --keep-screenshot)
      keep=$(realpath "$2")
      shift
      ;;
    *) echo "usage: $0 [--system] [--keep-screenshot FILE]" >&2; exit 2 ;;
  esac
  shift
done

# shellcheck source=tests/e2e/lib.sh
source tests/e2e/lib.sh
run=package
tutor_pid=""
weston_pids=()
installed_here=false
sudo_prefix=()
if [[ $(id -u) -ne 0 ]]; then
  sudo_prefix=(sudo)
fi

remove_if_installed_here() {
  if $installed_here; then
    "${sudo_prefix[@]}" apt-get remove -y -q -o DPkg::Lock::Timeout=300 tablewright-quickstep \
      >/dev/null
  fi
}
at_exit remove_if_installed_here
# shellcheck disable=SC2016 # expanded at exit, to the values of then
at_exit 'stop_pid "$tutor_pid"'
# shellcheck disable=SC2016 # expanded at exit, to the values of then
at_exit 'for pid in "${weston_pids[@]}"; do stop_pid "$pid"; done'

show_on_failure() {
  if [[ -f "$work/tutor.log" ]]; then
    echo "--- the program's output:"
    cat "$work/tutor.log"
  fi
}

# --- Build the package twice and compare -------------------------------------

# The files a checkout of the current state would hold: those git knows
# of, with the changes not yet committed, and new ones not ignored.
copy_source() {
  local into=$1 file
  mkdir -p "$into"
  git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do
      [[ -e "$file" ]] && printf '%s\0' "$file"
    done |
    tar -c --null -T - | tar -x -C "$into"
}

# Configures for the package alone (no tests) and builds it as the README
# does, with cpack; the time it took in $build_seconds.
build_package() {
  local source=$1 start=$SECONDS
  cmake -S "$source" -B "$source/build-package" -G Ninja -DBUILD_TESTING=OFF >/dev/null
  cmake --build "$source/build-package" -j "$jobs" >/dev/null
  (cd "$source/build-package" && cpack >/dev/null)
  build_seconds=$((SECONDS - start))
}

# Says which files of the two packages differ, for the failure's message.
describe_difference() {
  local first=$1 second=$2
  mkdir -p "$work/compare/first" "$work/compare/second"
  dpkg-deb -R "$first" "$work/compare/first"
  dpkg-deb -R "$second" "$work/compare/second"
  diff -rq "$work/compare/first" "$work/compare/second" || true
  diff <(dpkg-deb --fsys-tarfile "$first" | tar -tv --full-time) \
    <(dpkg-deb --fsys-tarfile "$second" | tar -tv --full-time) || true
}

# Two copies in folders of different names and depths, the second checked
# out and built by someone whose files are their own alone (umask 077):
# whatever the build takes from its folder or its umask shows as a
# difference.
build_twice() {
  copy_source "$work/first/tablewright-quickstep"
  build_package "$work/first/tablewright-quickstep"
  local first_seconds=$build_seconds start=$SECONDS
  (
    umask 077
    copy_source "$work/second/another/folder/source"
    build_package "$work/second/another/folder/source"
  )
  echo "package: built twice, in $first_seconds s and $((SECONDS - start)) s (umask 077)" \
    "with $jobs jobs"
  package=$(echo "$work"/first/tablewright-quickstep/build-package/tablewright-quickstep_*.deb)
  local again
  again=$(echo "$work"/second/another/folder/source/build-package/tablewright-quickstep_*.deb)
  cmp -s "$package" "$again" ||
    fail "two builds from different folders differ: $(describe_difference "$package" "$again")"
  build="$work/first/tablewright-quickstep/build-package"
  version=$(dpkg-deb --field "$package" Version)
  [[ $(dpkg-deb --field "$package" Recommends) == *libdecor-0-plugin-1-cairo* ]] ||
    fail "the package does not recommend libdecor's plugin, the window's title bar on Wayland"
  echo "package: $(basename "$package"), the same bytes from both folders (sha256" \
    "$(sha256sum "$package" | cut -c1-16)...)"
}

# --- The source tarball -----------------------------------------------------

# The target dist's tarball of the commit at hand, made in two clones in
# different folders (the second under umask 077): the same bytes, and the
# tree it holds configures without git.
dist_of() {
  local clone=$1
  git clone -q --no-hardlinks . "$clone"
  cmake -S "$clone" -B "$clone/build" -G Ninja -DBUILD_TESTING=OFF >/dev/null
  cmake --build "$clone/build" --target dist >/dev/null
}

check_dist() {
  dist_of "$work/dist/one/tablewright-quickstep"
  (
    umask 077
    dist_of "$work/dist/two/another/clone"
  )
  local tarball again
  tarball=$(echo "$work"/dist/one/tablewright-quickstep/build/tablewright-quickstep-*.tar.gz)
  again=$(echo "$work"/dist/two/another/clone/build/tablewright-quickstep-*.tar.gz)
  cmp -s "$tarball" "$again" || fail "the source tarballs of two clones differ"
  mkdir "$work/dist/unpacked"
  tar -xzf "$tarball" -C "$work/dist/unpacked"
  local tree
  tree="$work/dist/unpacked/$(basename "$tarball" .tar.gz)"
  [[ -f "$tree/NEWS" && -f "$tree/CMakeLists.txt" ]] || fail "the tarball holds no source tree"
  cmake -S "$tree" -B "$work/dist/unpacked-build" -G Ninja -DBUILD_TESTING=OFF >/dev/null ||
    fail "the tarball's source does not configure"
  echo "package: $(basename "$tarball"), the same bytes from two clones (sha256" \
    "$(sha256sum "$tarball" | cut -c1-16)...)"
}

# --- Check it as Debian's tools do ------------------------------------------

check_package() {
  # Clean at --pedantic, with the experimental tags too: every tag left is
  # a failure, and an override the package carries must still be used.
  local tags others
  tags=$(lintian --pedantic -I -E --show-overrides "$package" 2>/dev/null)
  others=$(grep -v '^[ON]: ' <<<"$tags" || true)
  [[ -z $others ]] || fail "lintian finds: $tags"
  grep -q '^O: tablewright-quickstep: spelling-error-in-binary catagory category' <<<"$tags" ||
    fail "lintian uses no override of the tutor's own text: $tags"
  # Everyone may read every file and enter every folder.
  local closed
  closed=$(dpkg-deb --fsys-tarfile "$package" | tar -tv | grep -vE '^(d.{6}r.x|-.{6}r..|l)' || true)
  [[ -z $closed ]] || fail "the package holds what not everyone can read: $closed"
  dpkg-deb -x "$package" "$work/unpacked"
  local program="$work/unpacked/usr/bin/tablewright-quickstep"
  check_spelling_overrides "$work/unpacked" "$tags"
  # The hardening lintian looks for, asked of the binary itself.
  local dynamic symbols
  dynamic=$(readelf -d "$program")
  symbols=$(readelf --dyn-syms --wide "$program")
  grep -q 'FLAGS.*BIND_NOW' <<<"$dynamic" || fail "the program is not linked with -z now"
  grep -q '__[a-z]*_chk@' <<<"$symbols" || fail "no fortified function in the program"
  grep -q '__stack_chk_fail@' <<<"$symbols" || fail "no stack protector in the program"
  check_window_libraries_apart "$work/unpacked"

  desktop-file-validate data/tablewright-quickstep.desktop || fail "the desktop entry is not valid"
  appstreamcli validate --no-net "$build"/data/*.metainfo.xml || fail "the metainfo is not valid"
  grep -q '<project_license>MIT</project_license>' "$build"/data/*.metainfo.xml ||
    fail "the metainfo names no licence"
  man --warnings -l "$build/man/tablewright-quickstep.6" >/dev/null 2>"$work/man.log"
  [[ ! -s "$work/man.log" ]] || fail "the manual page has warnings: $(cat "$work/man.log")"
}

# The words the override of spelling-error-in-binary covers are the tutor's
# own "catagory" or bytes of machine code (the executable section of the
# binary lintian read them in), never a text of the program that is misspelt.
check_spelling_overrides() {
  local root=$1 tags=$2 word path binary offset code_start code_end
  local fields
  while read -r word path; do
    [[ "$word" != catagory ]] || continue
    binary="$root/$path"
    read -r -a fields < <(readelf -S --wide "$binary" | sed -n 's/^.*] \.text *//p')
    # PROGBITS, the address, the offset in the file and the size, in hexadecimal.
    code_start=$((16#${fields[2]}))
    code_end=$((code_start + 16#${fields[3]}))
    while read -r offset; do
      ((offset >= code_start && offset < code_end)) ||
        fail "lintian reads \"$word\" outside the machine code of $path, at byte $offset"
    done < <(strings --all -t d "$binary" | awk -v word="$word" '
      { for (i = 2; i <= NF; i++) if ($i == word) { print $1; break } }')
  done < <(sed -n 's/^O: tablewright-quickstep: spelling-error-in-binary \([^ ]*\) [^[]*\[\([^]]*\)\].*/\1 \2/p' <<<"$tags")
}

# The desktop's libraries are the window module's alone, and recommended:
# the program, its help and its terminal runs open none, and a machine
# installed without recommended packages does without them.
window_libraries='libSDL|libX11|libxcb|libwayland|libpulse|libasound|libdecor'
window_packages='libsdl|libx11|libxcb|libwayland|libpulse|libasound|libdecor'
check_window_libraries_apart() {
  local root=$1 needed
  needed=$(readelf -d "$root/usr/bin/tablewright-quickstep" | grep NEEDED)
  ! grep -qE "$window_libraries" <<<"$needed" ||
    fail "the program itself needs the window's libraries: $needed"
  local module="$root/usr/lib/tablewright-quickstep/tablewright-quickstep-window.so"
  needed=$(readelf -d "$module" | grep NEEDED) || fail "no window module at $module"
  grep -q 'libSDL2' <<<"$needed" || fail "the window's module needs no SDL: $needed"
  readelf -d "$module" | grep -q 'FLAGS.*BIND_NOW' || fail "the module is not linked with -z now"
  local depends recommends
  depends=$(dpkg-deb --field "$package" Depends)
  recommends=$(dpkg-deb --field "$package" Recommends)
  ! grep -qE "$window_packages" <<<"$depends" ||
    fail "the package depends on the desktop's libraries: $depends"
  grep -q 'libsdl2' <<<"$recommends" || fail "the package does not recommend SDL: $recommends"
}

# --- Install it and use it from the installed paths --------------------------

install_package() {
  if ! dpkg-query -W -f='${Status}' tablewright-quickstep 2>/dev/null | grep -q 'install ok installed'; then
    installed_here=true
  fi
  DEBIAN_FRONTEND=noninteractive "${sudo_prefix[@]}" apt-get install -y -q --reinstall \
    -o DPkg::Lock::Timeout=300 "$package" >/dev/null
}

# The FILES of a manual page name the data folder given, and no other.
check_manual_paths() {
  local page=$1 datadir=$2 files
  files=$(MANWIDTH=200 man -l "$page" 2>/dev/null | sed -n '/^FILES/,/^BUGS/p')
  for path in applications/tablewright-quickstep.desktop \
    'icons/hicolor/*/apps/tablewright-quickstep.png' \
    icons/hicolor/scalable/apps/tablewright-quickstep.svg; do
    grep -qF "$datadir/$path" <<<"$files" || fail "the manual $page does not name $datadir/$path: $files"
  done
  local other
  other=$(grep -oE '/[^ ]*/(applications|icons|metainfo)/' <<<"$files" | grep -vF "$datadir/" || true)
  [[ -z $other ]] || fail "the manual $page names other folders: $other"
}

check_installed() {
  [[ $(command -v tablewright-quickstep) == /usr/bin/tablewright-quickstep ]] ||
    fail "tablewright-quickstep is not found as /usr/bin/tablewright-quickstep"
  [[ $(tablewright-quickstep --version) == "tablewright-quickstep $version" ]] ||
    fail "--version says '$(tablewright-quickstep --version)', the package is $version"
  tablewright-quickstep --help | grep -q -- '--state-directory' || fail "--help lacks the options"

  # Slim Debian images tell dpkg to leave manual pages out; the page is then
  # read from the package itself.
  local manual
  if grep -qs '^path-exclude=*/usr/share/man' /etc/dpkg/dpkg.cfg.d/*; then
    echo "package: dpkg leaves manual pages out on this machine; reading the package's page"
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
  check_manual_paths "$manual" /usr/share
  # Dated the release, whatever day the package was built.
  local release
  release=$(zcat /usr/share/doc/tablewright-quickstep/changelog.gz | sed -n 's/^ -- .*>  //p')
  zcat "$manual" | grep -qF "\"$(date -u -d "$release" +%F)\"" ||
    fail "the manual is not dated $release: $(zcat "$manual" | grep '^\.TH')"

  entry=/usr/share/applications/tablewright-quickstep.desktop
  desktop-file-validate "$entry" || fail "the installed desktop entry is not valid"
  appstreamcli validate --no-net /usr/share/metainfo/*tablewright_quickstep*.metainfo.xml ||
    fail "the installed metainfo is not valid"
  for size in 16 22 24 32 48 64 128 256; do
    icon=/usr/share/icons/hicolor/${size}x${size}/apps/tablewright-quickstep.png
    [[ $(identify -format '%wx%h' "$icon") == "${size}x${size}" ]] || fail "$icon is not ${size}x${size}"
  done
  [[ -s /usr/share/icons/hicolor/scalable/apps/tablewright-quickstep.svg ]] || fail "no scalable icon"
}

# --- The menu entry's command, as a desktop starts it ------------------------

# The window's _NET_WM_ICON holds the 64 px face of the icon theme, pixel
# for pixel (ARGB, as the property keeps it).
check_window_icon() {
  local window=$1
  xprop -id "$window" -notype -f _NET_WM_ICON 32c ' = $0+' _NET_WM_ICON >"$work/icon.prop" ||
    fail "no _NET_WM_ICON on the window"
  convert /usr/share/icons/hicolor/64x64/apps/tablewright-quickstep.png -depth 8 rgba:"$work/icon.rgba"
  python3 - "$work/icon.prop" "$work/icon.rgba" <<'EOF' || fail "the window's icon is not the face"
import sys
numbers = [int(n) for n in open(sys.argv[1]).read().split("=", 1)[1].replace(",", " ").split()]
rgba = open(sys.argv[2], "rb").read()
expected = [64, 64] + [rgba[i + 3] << 24 | rgba[i] << 16 | rgba[i + 1] << 8 | rgba[i + 2]
                       for i in range(0, len(rgba), 4)]
if numbers[:2] != [64, 64] or numbers[: len(expected)] != expected:
    sys.exit(f"_NET_WM_ICON starts {numbers[:4]}, and {sum(a != b for a, b in zip(numbers, expected))} values differ")
EOF
}


# The first start writes a file holding 0 before it asks for the display kind,
# and the kind typed afterwards.
wait_for_configuration() {
  local configuration=$1 wanted=$2 deadline=$((SECONDS + 10))
  until [[ -f "$configuration" && $(od -An -tx1 "$configuration" | tr -d ' \n') == "$wanted" ]]; do
    ((SECONDS < deadline)) || fail "$configuration holds no configuration file of $wanted"
    sleep 0.1
  done
}

# Ends the tutor as a desktop's logout would, which must end it with status 0.
end_tutor() {
  kill -TERM "$tutor_pid"
  status=0
  wait "$tutor_pid" || status=$?
  tutor_pid=""
  ((status == 0)) || fail "the tutor ended with status $status after SIGTERM"
}

try_menu_entry() {
  local command
  command=$(sed -n 's/^Exec=//p' "$entry")
  mkdir -p "$work/home" "$work/elsewhere"
  (cd "$work/elsewhere" &&
    exec env -u XDG_STATE_HOME HOME="$work/home" sh -c "exec $command") >"$work/tutor.log" 2>&1 &
  tutor_pid=$!
  local window
  window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Tablewright-Quickstep$' |
    head -n 1) || fail "the menu entry's command ($command) opened no window"
  check_window_icon "$window"

  local configuration="$work/home/.local/state/tablewright-quickstep/TBW-QSTP.CFG"
  wait_for_configuration "$configuration" 2030200d0a
  xdotool windowfocus --sync "$window"
  xdotool type --delay 50 3
  wait_for_configuration "$configuration" 2033200d0a
  if [[ -n "$keep" ]]; then
    sleep 1
    import -window root "$keep"
  fi
  [[ ! -e "$work/elsewhere/TBW-QSTP.CFG" && ! -e "$work/home/TBW-QSTP.CFG" ]] ||
    fail "the menu entry's run wrote a configuration file outside the state directory"
  end_tutor
}

# --- A window on Wayland, without a graphics processor -----------------------

# Starts weston with the backend and its own socket in $work/runtime.
start_weston() {
  local backend=$1 socket=$2 deadline=$((SECONDS + 10))
  mkdir -p "$work/runtime"
  chmod 700 "$work/runtime"
  XDG_RUNTIME_DIR="$work/runtime" weston --no-config --idle-time=0 --backend="$backend" \
    --socket="$socket" --width=800 --height=600 >"$work/weston-$socket.log" 2>&1 &
  weston_pids+=($!)
  until [[ -S "$work/runtime/$socket" ]]; do
    ((SECONDS < deadline)) || fail "weston gave no socket: $(cat "$work/weston-$socket.log")"
    sleep 0.05
  done
}

# Weston in a window of the X server, drawn by Mesa's llvmpipe, and the
# tutor with no X display at all: its window opens on Wayland, shows the
# adapter question, takes the key typed into weston's window and draws the
# EGA/VGA title in its blue.
try_weston() {
  start_weston x11-backend.so twq-wayland
  mkdir -p "$work/wayland"
  env -u DISPLAY WAYLAND_DISPLAY=twq-wayland XDG_RUNTIME_DIR="$work/runtime" \
    tablewright-quickstep --window -C "$work/wayland" >"$work/tutor.log" 2>&1 &
  tutor_pid=$!
  wait_for_configuration "$work/wayland/TBW-QSTP.CFG" 2030200d0a
  sleep 1
  xdotool mousemove 400 300 click 1
  xdotool type --delay 50 3
  wait_for_configuration "$work/wayland/TBW-QSTP.CFG" 2033200d0a
  sleep 1
  import -window root "$work/weston.png"
  if [[ -n "$keep" ]]; then
    cp "$work/weston.png" "${keep%.png}-weston.png"
  fi
  local pixel
  pixel=$(convert "$work/weston.png" -format '%[hex:p{700,550}]' info:)
  [[ $pixel == 0000AA* ]] || fail "weston's screen shows $pixel where the title is blue"
  end_tutor

  # A compositor without a seat, where SDL would crash: the tutor says so
  # and ends with status 1.
  start_weston headless-backend.so twq-seatless
  status=0
  env -u DISPLAY WAYLAND_DISPLAY=twq-seatless XDG_RUNTIME_DIR="$work/runtime" \
    tablewright-quickstep --window -C "$work/seatless" >"$work/tutor.log" 2>&1 || status=$?
  ((status == 1)) || fail "on a compositor without a seat the tutor ended with status $status"
  grep -q '^tablewright-quickstep: cannot open a window: .*no seat' "$work/tutor.log" ||
    fail "on a compositor without a seat the tutor said: $(cat "$work/tutor.log")"
  [[ ! -e "$work/seatless" ]] || fail "the failed start made its directory"
}

# --- Under a prefix of one's own ---------------------------------------------

try_own_prefix() {
  local prefix="$work/prefix/.local"
  cmake --install "$build" --prefix "$prefix" --strip >/dev/null
  local program="$prefix/bin/tablewright-quickstep"
  local kind sections
  kind=$(file "$program")
  sections=$(readelf -S --wide "$program")
  grep -q ', stripped' <<<"$kind" || fail "the install under a prefix is not stripped: $kind"
  ! grep -q '\.comment' <<<"$sections" || fail "the stripped program keeps its .comment"
  check_manual_paths "$prefix/share/man/man6/tablewright-quickstep.6.gz" "$prefix/share"
  # What only a Debian package carries stays out of an install of one's own.
  local debian_only
  debian_only=$(cd "$prefix" && find . -path '*/lintian*' -o -name 'changelog*' -o -name '*.deb')
  [[ -z $debian_only ]] || fail "the install under a prefix holds Debian's files: $debian_only"
  # The window comes from the prefix's own module, not the package's.
  local module="$prefix/lib/tablewright-quickstep/tablewright-quickstep-window.so"
  grep -q ', stripped' <<<"$(file "$module")" || fail "the prefix's window module is not stripped"
  start_xvfb 1024x768
  "$program" --window -C "$work/own-prefix" >"$work/tutor.log" 2>&1 &
  tutor_pid=$!
  wait_for_configuration "$work/own-prefix/TBW-QSTP.CFG" 2030200d0a
  grep -qF "$module" "/proc/$tutor_pid/maps" ||
    fail "the prefix's program opened its window without $module"
  end_tutor
  stop_xvfb
}

build_twice
check_package
try_own_prefix
check_dist
if ! $system; then
  echo "package: built twice alike and checked; installed and tried only with --system (or in CI)"
  exit 0
fi
install_package
check_installed
start_xvfb 1024x768
try_menu_entry
try_weston
echo "package: built twice alike, checked, installed, started from its menu entry and on weston"
