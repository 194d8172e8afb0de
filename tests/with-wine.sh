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

# Parallel tests share the prefix: one of them makes it while the others wait.
if [ ! -e "$WINEPREFIX/.made" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    if [ ! -e "$WINEPREFIX/.made" ]; then
      "$wine" wineboot --init >/dev/null 2>&1
      touch "$WINEPREFIX/.made"
    fi
  ) 9>"$WINEPREFIX.lock"
fi

[ $# -eq 0 ] || exec "$wine" "$@"
