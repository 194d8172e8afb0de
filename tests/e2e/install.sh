#!/usr/bin/env bash
# install.sh BUILD_DIR: installs the build into a scratch prefix and checks what lands where,
# and that the executable carries the screen-saver description the host looks for.
set -uo pipefail

build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
passed=0
failed=0
check() {
  local what=$1; shift
  if "$@"; then passed=$((passed + 1)); echo "ok   $what"; else failed=$((failed + 1)); echo "FAIL $what"; fi
}
description="SCRNSAVE : Dorevo Dovedi Virov"

cmake --install "$build" --prefix "$prefix" >/dev/null
check "the executable is installed" test -x "$prefix/bin/flitt_ss"
check "the desktop entry is installed" test -f "$prefix/share/applications/flitt_ss.desktop"
check "the icon is installed" test -f "$prefix/share/icons/hicolor/64x64/apps/flitt_ss.png"
check "the small icon is installed" test -f "$prefix/share/icons/hicolor/32x32/apps/flitt_ss.png"
check "the executable carries the description in a section of its own" \
  bash -c "readelf -p .scrnsave '$prefix/bin/flitt_ss' | grep -qF '$description'"
check "the desktop entry names the same description" \
  grep -qxF "Comment=$description" "$prefix/share/applications/flitt_ss.desktop"
check "the desktop entry runs the saver with /S" \
  grep -qxF "Exec=flitt_ss /S" "$prefix/share/applications/flitt_ss.desktop"
module="$prefix/libexec/flitt_ss/saver_flitt_ss"
check "the screen locker's saver module is installed" test -x "$module"
# Refused before any display is opened: the module ran the installed executable with /S.
refusal=$(XSCREENSAVER_WINDOW=junk "$module" 2>&1)
check "the module runs the installed flitt_ss /S, in the window the locker names" \
  [ "$refusal" = "flitt_ss: XSCREENSAVER_WINDOW 'junk' is not a window id" ]
ln -s "$module" "$prefix/saver_link"
refusal=$(XSCREENSAVER_WINDOW=junk "$prefix/saver_link" 2>&1)
check "the module finds the executable when started through a link" \
  [ "$refusal" = "flitt_ss: XSCREENSAVER_WINDOW 'junk' is not a window id" ]
printf '%d passed, %d failed\n' "$passed" "$failed"
[ "$failed" -eq 0 ]
