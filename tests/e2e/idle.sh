#!/usr/bin/env bash
# Idle daemons running the full-screen saver: xautolock, and xidle on the X server's own
# idle timer (xset s). Each run ends on the user's input, and the next one starts anew.
source "$(dirname "$0")/lib.sh"

saver_of() { descendant_named "$1" flitt_ss >/dev/null; }
saver_gone() { ! saver_of "$1"; }
saver_shows() { visible_window "$SAVER_NAME" 10 >/dev/null; }
flock_drawn() { [ "$(lit_pixels)" -gt 100 ] && [ "$(colour_count)" -gt 2 ]; }

# check_run WHAT DAEMON INPUT...: the saver the daemon starts shows the flock full screen,
# and the input (xdotool words) ends it.
check_run() {
  local what=$1 daemon=$2
  shift 2
  check "$what: the saver window appears" saver_shows
  check "$what: the flock is drawn" poll 5 flock_drawn
  check "$what: it is the daemon's child" saver_of "$daemon"
  xdotool "$@"
  check "$what: $* ends it" poll 3 saver_gone "$daemon"
  check "$what: and its window" window_hidden "$SAVER_NAME" 3
}

xdotool mousemove 200 200
xautolock -time 10 -locker "$FLITT_SS /S" &
daemon=$!
BACKGROUND_PIDS+=("$daemon")
lock_now "$daemon" flitt_ss
check_run "xautolock -locknow, first run" "$daemon" key space
xdotool mousemove 200 200
lock_now "$daemon" flitt_ss
check_run "xautolock -locknow, second run" "$daemon" click 1
kill "$daemon"
wait "$daemon" 2>/dev/null

# xidle runs the saver when the server's idle timer fires; xset s sets that timer.
xdotool mousemove 200 200
xidle -no -timeout 600 -program "$FLITT_SS /S" &
daemon=$!
BACKGROUND_PIDS+=("$daemon")
# xidle sets the server's timer to its own timeout, with no cycle, when it starts; only then
# may ours follow.
xidle_set_timer() { xset q | grep -qE 'timeout: *600 +cycle: *0$'; }
poll 10 xidle_set_timer
xset s 2
check_run "xidle on xset s 2, first run" "$daemon" mousemove 300 300
xdotool mousemove 200 200
check_run "xidle on xset s 2, second run" "$daemon" key Return
finish
