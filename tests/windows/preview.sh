#!/usr/bin/env bash
# flitt_ss.scr in preview mode under Wine: started by a host (the winprobe aid) with /p <HWND>
# or /p:<HWND>, it shows a 152 x 112 child window in the host's, takes nothing else over, and
# ends within 3 s of the host destroying its window. (Wine does not show what one process
# draws in a child window of another's, so the drawing itself is not looked at here.)
source "$(dirname "$0")/lib.sh"

# Statuses of `winprobe preview`, by the step that failed.
STEPS=([0]="passed" [1]="usage" [2]="no host window" [3]="the saver did not start"
       [4]="no 152 x 112 child window within 20 s" [5]="the saver ended by itself"
       [6]="the test never let the host go on" [7]="the saver still ran 3 s after")

check_preview() {
  local switch=$1 out="$E2E_TMP/preview.out" release="$E2E_TMP/release"
  rm -f "$out" "$release"
  xdotool mousemove 600 400
  winprobe preview "$(windows_path "$FLITT_SCR")" "$switch" "$(windows_path "$release")" >"$out" &
  local host=$!
  check "$switch: a 152 x 112 child window of the host's appears" poll 30 grep -qs shown "$out"
  check "$switch: no window of its own is shown" no_visible_window "$SAVER_NAME"
  # The host owns the input: a click and a key in its window leave the saver running, which
  # the host's status tells.
  click_in "$(visible_window 'Preview host' 0)" "76 56"
  xdotool key space
  sleep 0.5
  touch "$release"
  wait "$host"
  local status=$?
  local outcome=${STEPS[$status]:-status $status}
  check "$switch: it runs on through the host's input, ends within 3 s of its window ($outcome)" \
    [ "$status" -eq 0 ]
  tail -n1 "$out"
}

check_preview /p
check_preview /p:
check "no settings file was written" [ ! -e "$INI" ]
finish
