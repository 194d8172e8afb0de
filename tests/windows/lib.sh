# Shared helpers for the Windows end-to-end tests: the X11 tests' helpers (windows, pixels, a
# pass/fail tally), with flitt_ss.scr run by Wine in a Wine prefix of the test's own, on the
# private Xvfb that with-xvfb.sh gives, and the dialog's (opening it, typing into it). Source it.
set -uo pipefail

FLITT_SCR=${FLITT_SCR:?FLITT_SCR must name flitt_ss.scr}
WINPROBE=${WINPROBE:?WINPROBE must name the winprobe test aid}
FLITT_WINE_PREFIX=${FLITT_WINE_PREFIX:?FLITT_WINE_PREFIX must name the Wine prefix of the build}
WINDOWS_TESTS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml='
WINE=$(command -v wine64 || command -v /usr/lib/wine/wine64)
WINESERVER=$(command -v wineserver64 || command -v /usr/lib/wine/wineserver64)

# The X11 tests' probe is a Linux program the cross build does not make; nothing here calls it.
export FLITT_SS=$FLITT_SCR XPROBE=/nonexistent/xprobe
source "$WINDOWS_TESTS/../e2e/lib.sh"

# The test's own prefix: the build's, hard-linked (Wine only reads its programs and
# libraries), with its own registry and so its own Wine server, desktop and settings file.
# It is made at once: copying whole would take seconds, making it anew half a minute.
export WINEPREFIX="$E2E_TMP/wine-prefix"
cp -al "$FLITT_WINE_PREFIX" "$WINEPREFIX"
for registry in "$FLITT_WINE_PREFIX"/*.reg; do
  cp --remove-destination "$registry" "$WINEPREFIX/"
done
INI="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/FLITT_SS.INI"

# The server and the session's programs (the desktop, services) stay for the whole test. They
# start with no output of the test's, which ctest reads until every writer has closed it.
"$WINESERVER" -p </dev/null >/dev/null 2>&1
"$WINE" wineboot </dev/null >/dev/null 2>&1
stop_wine() {
  "$WINESERVER" -k 2>/dev/null
  "$WINESERVER" -w 2>/dev/null
}
trap 'stop_program; stop_background; stop_wine; kill "${WINDOW_MANAGER_PID:-}" 2>/dev/null
      rm -rf "$E2E_TMP"' EXIT

start_program() {  # start_program ARGS...: runs flitt_ss.scr under Wine in the background
  "$WINE" "$FLITT_SCR" "$@" &
  PROGRAM_PID=$!
}
# winprobe ARGS...: runs the test aid under Wine, in the foreground.
winprobe() { "$WINE" "$WINPROBE" "$@"; }
# windows_path FILE: the path a Windows program gives for a file of ours (Wine's drive Z: is /).
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# The dialog's helpers.
# open_dialog [ARG]: starts the program (with ARG), waits for the dialog and until it has the
# keyboard: a window manager gives it the focus; with none, Wine leaves the keyboard to the
# window under the pointer, which is put on a bare spot of the dialog.
open_dialog() {
  stop_program  # one that a failed check left running
  xdotool mousemove 20 20
  start_program "$@"
  DIALOG=$(visible_window Configuration 20) && takes_keys "$DIALOG"
}
takes_keys() {
  point_at "$1" "$BARE_SPOT"
  [ -z "${E2E_WINDOW_MANAGER:-}" ] || has_focus "$1" 10
}
BARE_SPOT="300 180"
# shown NAME SECONDS: a window of that name is shown within that long.
shown() { visible_window "$@" >/dev/null; }
# point_at WINDOW_ID "DX DY": moves the pointer to that offset within the window.
point_at() {
  local x y dx dy
  read -r x y _ _ < <(geometry "$1")
  read -r dx dy <<<"$2"
  xdotool mousemove $((x + dx)) $((y + dy))
}
# retype TEXT: replaces the text of the focused edit.
retype() {
  xdotool key End BackSpace BackSpace BackSpace BackSpace
  xdotool type "$1"
}
# file_is TEXT: the settings file holds these lines (whatever their endings).
file_is() { [ "$(tr -d '\r' <"$INI" 2>/dev/null)" = "$1" ]; }
