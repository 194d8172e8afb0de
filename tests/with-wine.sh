#!/usr/bin/env bash
# with-wine.sh PREFIX [PROGRAM [ARGS...]]: runs a cross-built Windows program under Wine, in the
# build's own Wine prefix PREFIX (made on first use), without a display and without Wine's
# chatter. With no program it only makes the prefix.
set -euo pipefail

export WINEPREFIX=$1; shift
export WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko installer dialogs while the prefix is made: the tests need neither.
export WINEDLLOVERRIDES='mscoree,mshtml='
unset DISPLAY WAYLAND_DISPLAY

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
  if (detached "$server" -p60); then
    (detached "$wine" wineboot)
  elif [ $? -ne 2 ]; then
    exit 1
  fi
) 9>"$WINEPREFIX.lock"

[ $# -eq 0 ] || exec "$wine" "$@"
