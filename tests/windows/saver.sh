#!/usr/bin/env bash
# flitt_ss.scr started with /s under Wine: it covers the screen with the flock, ends on a key,
# a mouse button or a move of more than 5 pixels and on nothing less; and when it does nothing.
source "$(dirname "$0")/lib.sh"

# saver_up ARG: starts the program with ARG, the pointer at 200,200, and waits for the saver.
saver_up() {
  stop_program  # one that a failed check left running
  xdotool mousemove 200 200
  start_program "$1"
  SAVER=$(visible_window "$SAVER_NAME" 20)
}
# covers_screen: the saver's window is the size of the screen, at 0,0, on the X screen and as
# Windows sees it, where it stays on top.
covers_screen() {
  [ "$(geometry "$SAVER")" = "0 0 $(root_size)" ] &&
    [ "$(winprobe window "$SAVER_NAME")" = "0 0 $(root_size) 1" ]
}

# flock_shown: more than a hundred lit pixels, some of them in a flitt's colour.
flock_shown() {
  read -r w h < <(root_size)
  [ "$(lit_pixels)" -gt 100 ] && [ -n "$(flitt_colour 0 0 "$w" "$h")" ]
}

# Each line: what the user does (xdotool words) | whether it ends the saver.
ACTIONS=(
  "keydown a|ends"
  "mousedown 1|ends"
  "mousedown 2|ends"
  "mousedown 3|ends"
  "mousemove 206 200|ends"
  "mousemove 200 206|ends"
  "mousemove 194 200|ends"
  "mousemove 200 194|ends"
  "mousemove 205 205|stays"
  "mousemove 195 195|stays"
  "click 4|stays"
  "click 5|stays"
)

check_action() {
  local action outcome
  IFS='|' read -r action outcome <<<"$1"
  saver_up /s || { fail "$action: the saver did not start"; return; }
  poll 10 flock_shown  # it has shown and taken the input over
  # shellcheck disable=SC2086 # the action is a list of xdotool words
  xdotool $action
  if [ "$outcome" = ends ]; then
    check "$action ends the saver with status 0" ends_with_zero 10
  else
    check "$action leaves the saver running" still_running 1
    xdotool key space
    wait_exit 10
  fi
  xdotool keyup a mouseup 1 mouseup 2 mouseup 3 2>/dev/null
}

# nothing_shown ARG: the program started with ARG ends at once with status 0, showing nothing.
nothing_shown() {
  start_program "$1"
  ends_with_zero 20 && no_visible_window "$SAVER_NAME" && no_visible_window Configuration
}

for arg in /s /S; do
  check "$arg: the saver window appears" saver_up "$arg"
  check "$arg: it covers the whole screen, on top, once active" poll 10 covers_screen
  check "$arg: the flock is drawn" poll 10 flock_shown
  xdotool key space
  check "$arg: a key ends it with status 0" ends_with_zero 10
done
for action in "${ACTIONS[@]}"; do check_action "$action"; done

read -r width height < <(root_size)
xdotool mousemove $((width - 20)) 100
check "with the pointer in the right-hand strip, /s does nothing" nothing_shown /s
xdotool mousemove 100 $((height - 20))
check "with the pointer in the bottom strip, the dialog does not open either" nothing_shown /c
xdotool mousemove $((width - 21)) $((height - 21))
start_program /s
check "just outside both strips the saver runs" [ -n "$(visible_window "$SAVER_NAME" 20)" ]
first=$PROGRAM_PID
start_program /s
check "a second copy ends at once with status 0" ends_with_zero 20
PROGRAM_PID=$first
check "and the first runs on" still_running 0.5
xdotool key space
check "the first then ends on a key" ends_with_zero 10
finish
