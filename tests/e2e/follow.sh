#!/usr/bin/env bash
# The saver follows the screen: when RandR grows (or shrinks) the screen while it runs, its
# window covers the new root, the flock keeps the size it started with, and the new area is
# black. Runs on a 2048 x 768 screen shrunk to 1024 x 768 first.
source "$(dirname "$0")/lib.sh"

# The server refuses the output's mode at the smaller size but sizes the screen all the same.
xrandr --fb 1024x768 >/dev/null 2>&1
xsetroot -solid '#123456'  # a desktop that shows wherever the saver does not cover it
# lib.sh's lit_in counts the pixels neither black nor a host's grey; there is no host here,
# and neither the desktop's colour nor the flock's is that grey.
covers_now() { [ "$(geometry "$SAVER")" = "0 0 $1 $2" ]; }
# covers W H SECONDS: the saver window comes to cover 0,0 to W x H within that long.
covers() { poll "$3" covers_now "$1" "$2"; }

if [ "$(root_size)" != "1024 768" ]; then
  fail "the screen could not be made 1024 x 768 ($(root_size))"
  finish
  exit
fi
xdotool mousemove 200 200
start_program /S
SAVER=$(visible_window "$SAVER_NAME" 5)
check "the saver covers the 1024 x 768 screen" covers 1024 768 3
xrandr --fb 2048x768
xrandr --setmonitor left 1024/0x768/0+0+0 none >/dev/null
xrandr --setmonitor right 1024/0x768/0+1024+0 none >/dev/null
check "a monitor added on the right: the saver covers the 2048 x 768 screen" covers 2048 768 3
sleep 1
right=$(lit_in 1024 0 1024 768)
left=$(lit_in 0 0 1024 768)
check "the new monitor is black, no desktop and no flock: the flock keeps its first size ($right lit pixels)" \
  [ "$right" -eq 0 ]
check "the flock goes on where it started ($left lit pixels)" [ "$left" -gt 100 ]
check "the saver still runs" program_running
xrandr --delmonitor right >/dev/null
xrandr --fb 1024x768 >/dev/null 2>&1
check "the screen shrunk again: the saver covers 1024 x 768" covers 1024 768 3
xdotool key space
check "a key ends it with status 0" ends_with_zero 3
finish
