#!/usr/bin/env bash
# The saver inside a window that a host owns: a locker's, named by XSCREENSAVER_WINDOW with
# /S, and a preview pane's, given as /P <id>. Runs on a 640 x 480 screen.
source "$(dirname "$0")/lib.sh"

# start_hosted HOW: starts the program in HOST_ID, the window passed the way HOW names.
start_hosted() {
  case $1 in
    variable) XSCREENSAVER_WINDOW=$HOST_ID start_program /S ;;
    decimal) XSCREENSAVER_WINDOW=$((HOST_ID)) start_program /s ;;
    preview) start_program /P "$HOST_ID" ;;
    colon) start_program "/p:$((HOST_ID))" ;;
  esac
}

# flock_in X Y W H: the flock is being drawn there, over the whole of the host's grey.
flock_in() { [ "$(lit_in "$@")" -gt 20 ] && [ "$(count_of "$HOST_GREY" "$@")" -eq 0 ]; }
three_colours_in() { [ "$(region_colours "$@" | wc -l)" -ge 3 ]; }

# check_hosted HOW X Y W H [restart]: the whole life of one hosted run, with SIGUSR1 if asked.
check_hosted() {
  local how=$1 x=$2 y=$3 w=$4 h=$5
  local what="$how, ${w}x$h"
  start_host "$x" "$y" "$w" "$h" || { fail "$what: the host window did not appear"; return; }
  screen_outside "$E2E_TMP/before.png" "$x" "$y" "$w" "$h"
  start_hosted "$how"
  check "$what: the flock is drawn in the host's window" poll 5 flock_in "$x" "$y" "$w" "$h"
  check "$what: in black, white and the flitts' colour" poll 5 three_colours_in "$x" "$y" "$w" "$h"
  screen_outside "$E2E_TMP/after.png" "$x" "$y" "$w" "$h"
  local changed
  changed=$(pixels_differ "$E2E_TMP/before.png" "$E2E_TMP/after.png")
  check "$what: nothing outside the host's window changes ($changed pixels)" [ "$changed" = 0 ]
  check "$what: no window of its own appears" no_visible_window "$SAVER_NAME"
  check "$what: the pointer is not hidden" bash -c "! '$XPROBE' cursor-hidden"

  xdotool mousemove $((x + 10)) $((y + 10)) sleep 0.2 mousemove $((x + w - 10)) $((y + h - 10))
  xdotool click 1 click 3 key space key alt+x
  check "$what: keys, clicks and moves leave it running" still_running 1

  if [ "${6:-}" = restart ]; then
    check "$what: the flitts' colour moves on" poll 30 blue_of_flitts_below 128 "$x" "$y" "$w" "$h"
    kill -USR1 "$PROGRAM_PID"
    check "$what: SIGUSR1 starts a new flock, its colour from the start" \
      poll 3 blue_of_flitts_is 255 "$x" "$y" "$w" "$h"
    check "$what: and it goes on running" program_running
  fi
  kill -TERM "$PROGRAM_PID"
  check "$what: SIGTERM ends it with status 0" ends_with_zero 10

  start_hosted "$how"
  poll 5 flock_in "$x" "$y" "$w" "$h"
  kill "$HOST_PID"
  wait "$HOST_PID" 2>/dev/null
  check "$what: the host window's destruction ends it with status 0" ends_with_zero 3
}

check_hosted variable 100 80 400 300 restart
check_hosted decimal 0 0 640 480
check_hosted preview 30 40 152 112 restart
check_hosted colon 300 200 152 112

# The other signals that end it, and where the full-screen saver would not start at all.
start_host 50 50 200 150
for signal in INT HUP; do
  start_program /P "$HOST_ID"
  poll 5 flock_in 50 50 200 150
  kill "-$signal" "$PROGRAM_PID"
  check "SIG$signal ends it with status 0" ends_with_zero 10
done
xdotool mousemove 635 475
start_program /P "$HOST_ID"
check "the pointer in the screen's edge strip does not stop it" poll 5 flock_in 50 50 200 150
first=$PROGRAM_PID
start_host 300 50 200 150
XSCREENSAVER_WINDOW=$HOST_ID start_program /S
check "a second copy runs beside the first, in its own window" poll 5 flock_in 300 50 200 150
stop_program
check "the first runs on when the second ends" poll 5 flock_in 50 50 200 150
PROGRAM_PID=$first
stop_program

# The window of ours follows the host's size, larger and smaller (the flock keeps its own).
child_size() { xwininfo -children -id "$1" | awk '/^ +0x/ {print $(NF - 1); exit}' | cut -d+ -f1; }
child_size_is() { [ "$(child_size "$HOST_ID")" = "$1" ]; }
start_host 50 50 200 150
start_program /P "$HOST_ID"
poll 5 flock_in 50 50 200 150
for size in "320 240" "100 80"; do
  read -r w h <<<"$size"
  xdotool windowsize "$HOST_ID" "$w" "$h"
  check "the host grown or shrunk to ${w}x$h, our window follows" poll 3 child_size_is "${w}x$h"
  check "and our window hides all of the host's grey" poll 3 flock_in 50 50 "$w" "$h"
done
stop_program

# Blanks around the id are no part of it, in the variable as on the command line.
start_host 50 50 200 150
for how in variable preview; do
  if [ "$how" = variable ]; then
    XSCREENSAVER_WINDOW=" $HOST_ID " start_program /S
  else
    start_program /P " $HOST_ID"
  fi
  check "$how: an id with blanks around it is the id" poll 5 flock_in 50 50 200 150
  stop_program
done

# Each line: how the window is passed (arguments | XSCREENSAVER_WINDOW, "-" for unset, with
# \n for a newline) | what the one line of refusal says. @root stands for the root window's
# id, @input for an input-only window's, @long for a value of 100,000 digits.
"$XPROBE" input-only 10 10 50 50 >"$E2E_TMP/input-only" &
BACKGROUND_PIDS+=("$!")
poll 5 [ -s "$E2E_TMP/input-only" ]
ROOT_ID=$(printf '0x%x' "$(xwininfo -root | awk '/Window id:/ {print $4}')")
LONG=$(printf '1%.0s' $(seq 100000))
REFUSED=(
  "/P|-|/P needs the id of the window to draw in"
  "/p:|-|/P needs the id of the window to draw in"
  "/P pane|-|/P 'pane' is not a window id"
  "/P 0|-|/P '0' is not a window id"
  "/P 0x7ffffff|-|there is no window 0x7ffffff to draw in"
  "/P @root|-|@root is the screen's root window"
  "/P @input|-|@input is an input-only window"
  "/P @long|-|/P '1111111111111111111111111111111111111111...' is not a window id"
  "/S|junk|XSCREENSAVER_WINDOW 'junk' is not a window id"
  "/S||XSCREENSAVER_WINDOW '' is not a window id"
  "/S|0x7ffffff|there is no window 0x7ffffff to draw in"
  "/s|12abc|XSCREENSAVER_WINDOW '12abc' is not a window id"
  "/S|@root|@root is the screen's root window"
  "/S|@input|@input is an input-only window"
  "/S|0x12\\nab|XSCREENSAVER_WINDOW '0x12\\nab' is not a window id"
  "/S|0x1 0x2|XSCREENSAVER_WINDOW '0x1 0x2' is not a window id"
  "/S|@long|XSCREENSAVER_WINDOW '1111111111111111111111111111111111111111...' is not a window id"
)
# fill TEXT: the table's stand-ins replaced.
fill() {
  local text=${1//@root/$ROOT_ID}
  text=${text//@input/$(cat "$E2E_TMP/input-only")}
  printf '%s' "${text//@long/$LONG}"
}
for line in "${REFUSED[@]}"; do
  IFS='|' read -r args variable said <<<"$line"
  args=$(fill "$args")
  said=$(fill "$said")
  xdotool mousemove 100 100
  if [ "$variable" = - ]; then
    # shellcheck disable=SC2086 # a list of arguments
    "$FLITT_SS" $args 2>"$E2E_TMP/stderr" &
  else
    variable=$(printf '%b' "$(fill "$variable")")
    # shellcheck disable=SC2086
    XSCREENSAVER_WINDOW=$variable "$FLITT_SS" $args 2>"$E2E_TMP/stderr" &
  fi
  PROGRAM_PID=$!
  what="'${line%%|*}' with XSCREENSAVER_WINDOW '$(cut -d'|' -f2 <<<"$line")'"
  wait_exit 3
  check "$what: refused with status 2 ($EXIT_STATUS)" [ "$EXIT_STATUS" -eq 2 ]
  check "$what: one line on standard error" [ "$(wc -l <"$E2E_TMP/stderr")" -eq 1 ]
  check "$what: saying $(head -c 80 <<<"$said")" [ "$(cat "$E2E_TMP/stderr")" = "flitt_ss: $said" ]
  check "$what: no window, no dialog" \
    bash -c "! xdotool search --onlyvisible --name '^($SAVER_NAME|Configuration)\$' >/dev/null"
done
finish
