#!/usr/bin/env bash
# Signals in every mode: SIGTERM, SIGINT and SIGHUP end the program with status 0 (the dialog
# saving nothing), from its first moments on; SIGUSR1 starts the full-screen saver's flock
# anew and leaves the dialog alone. Runs on a 640 x 480 screen.
source "$(dirname "$0")/lib.sh"

SIGNALS=(TERM INT HUP)

start_host 100 80 400 300
# start_in MODE: starts the program in that mode.
start_in() {
  xdotool mousemove 200 200
  case $1 in
    saver) start_program /S ;;
    dialog) start_program ;;
    preview) start_program /P "$HOST_ID" ;;
    locker) XSCREENSAVER_WINDOW=$HOST_ID start_program /S ;;
  esac
}
lit_in_host() { [ "$(lit_in 100 80 400 300)" -gt 20 ]; }
# shown MODE: the mode's window is up.
shown() {
  case $1 in
    saver) visible_window "$SAVER_NAME" 5 >/dev/null ;;
    dialog) visible_window Configuration 5 >/dev/null ;;
    *) poll 5 lit_in_host ;;
  esac
}
# Once the window is up, each signal ends each mode; the dialog writes no file.
for mode in saver dialog preview locker; do
  for signal in "${SIGNALS[@]}"; do
    rm -f "$INI"
    start_in "$mode"
    shown "$mode" || { fail "$mode: did not start"; stop_program; continue; }
    kill -s "$signal" "$PROGRAM_PID"
    check "$mode, shown: SIG$signal ends it with status 0" ends_with_zero 5
    check "$mode, shown: SIG$signal saves nothing" [ ! -e "$INI" ]
  done
done

# From the program's first instruction of its own on, at 0 to 5 ms, a signal ends it too;
# the signals take turns.
for mode in saver dialog preview; do
  for delay in 0 1 2 3 4 5; do
    signal=${SIGNALS[delay % 3]}
    start_in "$mode"
    wait_catching "$PROGRAM_PID" "$(basename "$FLITT_SS")"
    nap_ms "$delay"
    kill -s "$signal" "$PROGRAM_PID"
    check "$mode: SIG$signal $delay ms into its start ends it with status 0" ends_with_zero 10
  done
done

# SIGUSR1 starts the full-screen saver's flock anew: its colour back at the start.
start_in saver
shown saver
check "saver: the flitts' colour moves on" poll 30 blue_of_flitts_below 128 0 0 640 480
kill -USR1 "$PROGRAM_PID"
check "saver: SIGUSR1 starts a new flock, its colour from the start" \
  poll 3 blue_of_flitts_is 255 0 0 640 480
check "saver: and it goes on running" program_running
xdotool key space
check "saver: a key then ends it with status 0" ends_with_zero 3

# The dialog takes no notice of it.
start_in dialog
shown dialog
kill -USR1 "$PROGRAM_PID"
check "dialog: SIGUSR1 leaves it open" still_running 1
check "dialog: still shown" visible_window Configuration 1
xdotool key Escape
check "dialog: Escape then ends it with status 0" ends_with_zero 3
finish
