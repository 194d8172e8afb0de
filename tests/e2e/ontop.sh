#!/usr/bin/env bash
# The saver stays above every window that appears after it starts, whatever its kind; a
# window that keeps raising itself does not stop it, and input still ends it.
source "$(dirname "$0")/lib.sh"

COVER_PID=
COVER=
# start_cover KIND: another program's window of that kind (see xprobe cover) in COVER.
start_cover() {
  rm -f "$E2E_TMP/cover"  # the one before's id must not be taken for this one's
  "$XPROBE" cover "$1" >"$E2E_TMP/cover" &
  COVER_PID=$!
  COVER=
  poll 5 [ -s "$E2E_TMP/cover" ] && COVER=$(head -n1 "$E2E_TMP/cover")
}
stop_cover() {
  [ -n "$COVER_PID" ] || return 0
  kill "$COVER_PID" 2>/dev/null
  wait "$COVER_PID" 2>/dev/null
  COVER_PID=
}
start_saver() {
  xdotool mousemove 200 200
  start_program /S
  SAVER=$(visible_window "$SAVER_NAME" 5)
}
# saver_on_top SECONDS: the saver comes to lie above the covering window within that long.
saver_on_top() { poll "$1" "$XPROBE" above "$SAVER" "$COVER"; }
# cover_pixels: how many pixels of the screen show the covering window's colour.
cover_pixels() {
  xwd -root -silent | convert xwd:- -fill black +opaque '#123456' -fill white -opaque '#123456' \
    -format '%[fx:int(mean*w*h+0.5)]' info:
}
no_cover_pixels() { [ "$(cover_pixels)" -eq 0 ]; }
# cover_hidden SECONDS: within that long, no pixel of the covering window shows.
cover_hidden() { poll "$1" no_cover_pixels; }

# Each line: the kind of window (see xprobe cover) | what to call it.
COVERS=(
  "popup|an override-redirect popup"
  "plain|a plain window"
  "above|a keep-above window"
)
for line in "${COVERS[@]}"; do
  IFS='|' read -r kind what <<<"$line"
  start_saver
  [ -n "$SAVER" ] || { fail "$what: the saver did not start"; continue; }
  start_cover "$kind"
  [ -n "$COVER" ] || { fail "$what: it did not appear"; stop_program; stop_cover; continue; }
  check "$what made after the saver started ends up below it" saver_on_top 3
  check "no pixel of $what shows" cover_hidden 3
  xdotool key space
  check "with $what about, a key still ends the saver" ends_with_zero 3
  stop_cover
done

start_saver
start_cover raiser
# What that costs the saver is measured by bench/ontop_bench.sh.
if [ -n "$SAVER" ] && [ -n "$COVER" ]; then
  check "with a window raising itself without end, the saver keeps going" still_running 2
  xdotool mousedown 1
  check "a button still ends it" ends_with_zero 3
  xdotool mouseup 1
else
  fail "the saver or the raising window did not start"
fi
stop_cover
finish
