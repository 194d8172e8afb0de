#!/usr/bin/env bash
# The saver started with /S: how it looks, and what ends it and what does not, also while
# another program holds the keyboard and the pointer.
source "$(dirname "$0")/lib.sh"

START_X=200
START_Y=200

# start_saver ARG: puts the pointer at the start place and waits for the saver window.
start_saver() {
  xdotool mousemove "$START_X" "$START_Y"
  start_program "$1"
  SAVER=$(visible_window "$SAVER_NAME" 5)
}

check_looks() {
  local arg=$1
  start_saver "$arg"
  check "$arg: the saver window appears" [ -n "$SAVER" ]
  [ -n "$SAVER" ] || return
  check "$arg: it covers the whole screen" [ "$(geometry "$SAVER")" = "0 0 $(root_size)" ]
  sleep 1
  check "$arg: the pointer is hidden" "$XPROBE" cursor-hidden
  local lit colours
  lit=$(lit_pixels)
  colours=$(colour_count)
  check "$arg: the flock is drawn ($lit lit pixels)" [ "$lit" -gt 100 ]
  check "$arg: in more colours than black and white ($colours)" [ "$colours" -gt 2 ]
  xdotool key space
  check "$arg: a key ends it with status 0" ends_with_zero 3
}

# Each line: what is held before the saver starts | what the user does (xdotool words) |
# whether it ends the saver. The server passes on a release only for what is held down; the
# release of a key held since before the saver appeared is not the user stirring, a key
# pressed after it is.
ACTIONS=(
  "|keydown a|ends"
  "|keydown a keyup a|ends"
  "keydown a|keyup a|stays"
  "keydown a|keyup a key b|ends"
  "keydown Return|keyup Return|stays"
  "|key alt+x|ends"
  "|mousedown 1|ends"
  "|mousedown 2|ends"
  "|mousedown 3|ends"
  "mousedown 1|mouseup 1|stays"
  "mousedown 3|mouseup 3|stays"
  "|mousemove 206 200|ends"
  "|mousemove 200 206|ends"
  "|mousemove 194 200|ends"
  "|mousemove 200 194|ends"
  "|mousemove 205 205|stays"
  "|mousemove 195 195|stays"
  "|click 4|stays"
  "|click 5|stays"
)

check_action() {
  local before action outcome
  IFS='|' read -r before action outcome <<<"$1"
  # shellcheck disable=SC2086 # xdotool words
  [ -z "$before" ] || xdotool $before
  start_saver /S
  [ -n "$SAVER" ] || { fail "$action: the saver did not start"; return; }
  sleep 0.3
  # shellcheck disable=SC2086 # the action is a list of xdotool words
  xdotool $action
  if [ "$outcome" = ends ]; then
    check "${before:+$before, then }$action ends the saver with status 0" ends_with_zero 3
  else
    check "${before:+$before, then }$action leaves the saver running" still_running 1
    xdotool key space
    wait_exit 3
  fi
  xdotool keyup a keyup Return mouseup 1 mouseup 2 mouseup 3 2>/dev/null
}

# With another program holding both grabs (an open menu, as xprobe grab is), the same input
# ends it: the key and the click go to that program too, the saver sees them all the same.
# A real mouse's moves are the device's own; xdotool's relative moves are those, its absolute
# ones a warp that no device made.
GRABBED=(
  "|keydown a|ends"
  "keydown a|keyup a|stays"
  "keydown a|keyup a key b|ends"
  "|mousedown 1|ends"
  "|mousedown 2|ends"
  "|mousedown 3|ends"
  "|click 4|stays"
  "|mousemove_relative 6 0|ends"
  "|mousemove_relative -- 0 -6|ends"
  "|mousemove_relative 5 5|stays"
)

# hold_grabs: starts a client that holds both grabs, as an open menu does.
hold_grabs() {
  local out="$E2E_TMP/grab.$RANDOM"
  "$XPROBE" grab >"$out" &
  GRABBER_PID=$!
  poll 5 [ -s "$out" ]
}
release_grabs() { kill "$GRABBER_PID" 2>/dev/null; wait "$GRABBER_PID" 2>/dev/null; }

check_grabbed() {
  local before action outcome
  IFS='|' read -r before action outcome <<<"$1"
  xdotool mousemove "$START_X" "$START_Y"
  # shellcheck disable=SC2086 # xdotool words
  [ -z "$before" ] || xdotool $before
  hold_grabs || { fail "$action under a grab: the grab was not taken"; return; }
  start_saver /S
  [ -n "$SAVER" ] || { fail "$action under a grab: the saver did not start"; release_grabs; return; }
  sleep 0.3
  # shellcheck disable=SC2086
  xdotool $action
  local what="another program holding the grabs, ${before:+$before, then }$action"
  if [ "$outcome" = ends ]; then
    check "$what ends the saver with status 0" ends_with_zero 3
  else
    check "$what leaves the saver running" still_running 1
    xdotool key space
    check "$what: a key then ends it" ends_with_zero 3
  fi
  stop_program
  release_grabs
  xdotool keyup a keyup b mouseup 1 mouseup 2 mouseup 3 2>/dev/null
}

check_looks /S
check_looks /s
for action in "${ACTIONS[@]}"; do check_action "$action"; done
for action in "${GRABBED[@]}"; do check_grabbed "$action"; done
finish
