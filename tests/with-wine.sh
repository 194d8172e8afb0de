#!/usr/bin/env bash
# with-wine.sh [--display] PREFIX [PROGRAM [ARGS...]]: runs a cross-built Windows program under
# Wine, in the build's own Wine prefix PREFIX (made on first use), without a display and without
# Wine's chatter. With no program it only makes the prefix.
# --display: on the X display that DISPLAY names (a private Xvfb: tests/with-xvfb.sh), in a
# prefix used by one program at a time, whose Wine server and programs end with the program,
# as the display will. Its windows are Wine's own, never a window manager's: with none there,
# hiding a window would wait 2 s for one to let it go.
# --dpi N (after --display): the prefix's screen has N dots per inch (its LogPixels), as a
# Windows user's at N / 96 times the usual size; the prefix keeps it.
set -euo pipefail

display=false
if [ "${1:-}" = --display ]; then
  display=true
  shift
fi
dpi=
if [ "${1:-}" = --dpi ]; then
  dpi=$2
  shift 2
fi
export WINEPREFIX=$1; shift
export WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko installer dialogs while the prefix is made: the tests need neither.
export WINEDLLOVERRIDES='mscoree,mshtml='
$display || unset DISPLAY
unset WAYLAND_DISPLAY

wine=$(command -v wine64 || command -v /usr/lib/wine/wine64 || command -v wine)
server=$(command -v wineserver64 || command -v /usr/lib/wine/wineserver64 || command -v wineserver)

# Runs a command with none of this script's files open: what Wine leaves running must not
# hold a test's output, which ctest reads until every writer has closed it.
detached() {
  local fd
  for fd in /proc/$BASHPID/fd/*; do
    fd=${fd##*/}
    [ "$fd" -le 2 ] || eval "exec $fd>&-"
  done
  exec "$@" </dev/null >/dev/null 2>&1
}

# Parallel tests share the prefix and its server: one at a time makes them while the others
# wait. The prefix is made with a server of wine's own, let end: that one ends 3 s after its
# last program, and a program that comes as it ends fails ("recvmsg: Connection reset by
# peer"). Ours stays a minute, so a run of tests keeps it; it leaves at once with status 2
# when one is running already. The session's own programs start with the server's first
# program and live as long as the server: that first program is wineboot, detached.
mkdir -p "$(dirname "$WINEPREFIX")"
(
  flock 9
  if [ ! -e "$WINEPREFIX/.made" ]; then
    (detached "$wine" wineboot --init)
    "$server" -w
    touch "$WINEPREFIX/.made"
  fi
  if $display && [ ! -e "$WINEPREFIX/.unmanaged" ]; then
    (detached "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f)
    "$server" -w
    touch "$WINEPREFIX/.unmanaged"
  fi
  if [ -n "$dpi" ] && [ ! -e "$WINEPREFIX/.dpi-$dpi" ]; then
    (detached "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f)
    "$server" -w
    touch "$WINEPREFIX/.dpi-$dpi"
  fi
  if (detached "$server" -p60); then
    (detached "$wine" wineboot)
  elif [ $? -ne 2 ]; then
    exit 1
  fi
) 9>"$WINEPREFIX.lock"

[ $# -eq 0 ] && exit 0
$display || exec "$wine" "$@"
status=0
"$wine" "$@" || status=$?
"$server" -k 2>/dev/null || true
"$server" -w 2>/dev/null || true
exit "$status"
