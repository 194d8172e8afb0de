#!/usr/bin/env bash
# The flock on a screen locked by xsecurelock, through the installed saver module, one saver
# for each of two monitors. Runs on a 1280 x 480 screen that shows two monitors.
source "$(dirname "$0")/lib.sh"

PREFIX="$E2E_TMP/prefix"
cmake --install "${FLITT_BUILD:?FLITT_BUILD must name the build tree}" --prefix "$PREFIX" >/dev/null
MODULE="$PREFIX/libexec/flitt_ss/saver_flitt_ss"
xrandr --setmonitor left 640/169x480/127+0+0 screen >/dev/null
xrandr --setmonitor right 640/169x480/127+640+0 none >/dev/null
export XSECURELOCK_NO_COMPOSITE=1 XSECURELOCK_SAVER_RESET_ON_AUTH_CLOSE=1

# savers: the ids of the running savers of this test's installation, one a line.
savers() { pgrep -f "^$PREFIX/" | sort; }
savers_count_is() { [ "$(savers | wc -l)" -eq "$1" ]; }
no_savers() { savers_count_is 0; }
# flock_on X: the flock shows on the monitor from X to X + 640, in white and a colour.
flock_on() {
  local colours
  colours=$(region_colours "$1" 0 640 480)
  [ "$(lit_in "$1" 0 640 480)" -gt 100 ] && grep -qi ' FFFFFF$' <<<"$colours" &&
    [ "$(flitt_colour "$1" 0 640 480)" != "" ]
}

# flitts_blue_on_both COMPARISON N: the flitts' blue level on each monitor passes that
# comparison (below or is, see blue_of_flitts) with N.
flitts_blue_on_both() {
  "blue_of_flitts_$1" "$2" 0 0 640 480 && "blue_of_flitts_$1" "$2" 640 0 640 480
}

# check_locked WHAT PID: the screen locked by the xsecurelock of PID shows the flock, input
# does not end the savers, the password box closing starts each anew; ending the locker
# ends them.
check_locked() {
  local what=$1 locker=$2
  check "$what: a saver for each monitor" poll 10 savers_count_is 2
  check "$what: the flock shows on the left monitor" poll 5 flock_on 0
  check "$what: the flock shows on the right monitor" poll 5 flock_on 640
  check "$what: the flitts' colour moves on, on both monitors" poll 30 flitts_blue_on_both below 128
  local before
  before=$(savers)
  xdotool mousemove 300 300 sleep 0.2 mousemove 900 100 key a
  sleep 1
  check "$what: a key and a mouse move leave the savers running" [ "$(savers)" = "$before" ]
  xdotool key Escape  # the password box closes: the savers are told to start again
  check "$what: the password box closing restarts both flocks, their colour from the start" \
    poll 10 flitts_blue_on_both is 255
  check "$what: and the same savers run on" [ "$(savers)" = "$before" ]
  check "$what: and draw again" poll 5 flock_on 0
  kill -TERM "$locker"
  check "$what: ending the locker ends the savers" poll 10 no_savers
  wait "$locker" 2>/dev/null
}

xdotool mousemove 639 479  # the edge strip keeps only the full-screen saver idle
XSECURELOCK_SAVER=$MODULE xsecurelock &
locker=$!
BACKGROUND_PIDS+=("$locker")
check_locked "xsecurelock" "$locker"

# An idle daemon starting the locker with the module: xautolock -locknow locks at once.
xautolock -time 10 -locker "XSECURELOCK_SAVER=$MODULE xsecurelock" &
daemon=$!
BACKGROUND_PIDS+=("$daemon")
check "xautolock -locknow starts the locker" lock_now "$daemon" xsecurelock
check_locked "xautolock starting xsecurelock" "$(descendant_named "$daemon" xsecurelock)"
finish
