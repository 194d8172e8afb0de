#!/usr/bin/env bash
# Installs what is missing, builds, and runs the screen saver on this display (flitt_ss /S,
# or the arguments given). With no display it says so and renders a picture of the flock.
source "$(dirname "$0")/scripts/common.sh"

install_missing_packages
build_tree release

if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
  out="$ROOT/out/flock.png"
  mkdir -p "$(dirname "$out")"
  "$ROOT/build/release/tools/flock-render" --flitts 120 --size 16 --wasps 10 --ticks 400 \
    --output "$out"
  say "no X display to run on (DISPLAY='${DISPLAY:-}'): wrote a picture of the flock to $out"
  exit 0
fi

[ $# -gt 0 ] || set -- /S
say "running flitt_ss $* on $DISPLAY ($(awk 'NR == 1 { w = toupper($1)
  if (w == "/S") print "a key, a mouse button or a mouse move ends the saver"
  else if (w ~ /^\/P(:|$)/) print "it draws in that window until the window goes, or Ctrl+C"
  else print "OK, Cancel or Escape ends the dialog" }' <<<"$*"))"
exec "$ROOT/build/release/app/flitt_ss" "$@"
