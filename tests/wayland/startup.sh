#!/usr/bin/env bash
# Start-up in a Wayland session: which window system a start goes to, the edge strip in the
# layout's bounding box, no pointer at all, one copy per Wayland display, the signals that end
# it, and the compositor going away.
source "$(dirname "$0")/lib.sh"

WAYLAND_SAVER="$(dirname "$FLITT_SS")/flitt_ss-wayland"

start_sway || { fail "sway starts"; finish; exit; }

# Without a pointer the compositor says nowhere where it is: the saver goes on.
start_program /S
check "with no pointer at all the saver covers both outputs" \
  poll 3 covered HEADLESS-1 && poll 3 covered HEADLESS-2
# A pointer that comes later is first seen where the compositor has it: that is no move.
start_pointer || fail "the virtual pointer connects"
check "a pointer that comes later is first seen: it goes on" still_running 0.5
pointer move 600 400
check "then a move ends it with status 0" ends_with 0 3

# Each line: where the pointer rests | whether the saver starts | the output the pointer is not on.
EDGES=(
  "1810 300|no|0"   # the right-hand strip, on HEADLESS-2
  "500 760|no|1"    # the bottom strip, on HEADLESS-1, the taller output
  "1500 590|yes|0"  # the foot of HEADLESS-2 is no strip: the box goes on below it
  "1780 300|yes|0"
)
for line in "${EDGES[@]}"; do
  IFS='|' read -r at starts other <<<"$line"
  pointer move $at
  start_program /S
  if [ "$starts" = no ]; then
    check "pointer at $at: ends at once with status 0" ends_with 0 2
    read -r _ _ width height <<<"${OUTPUT_RECTS[$other]}"
    check "pointer at $at: nothing was drawn on ${OUTPUT_NAMES[$other]}" \
      [ "$(background_on "${OUTPUT_NAMES[$other]}")" -eq $((width * height)) ]
  else
    check "pointer at $at: the saver covers both outputs" \
      poll 3 covered HEADLESS-1 && poll 3 covered HEADLESS-2
    stop_program
  fi
done

pointer move 300 300
start_program /S
poll 3 covered HEADLESS-1
first=$PROGRAM_PID
start_program /S
check "a second copy on the same Wayland display ends at once with status 0" ends_with 0 2
PROGRAM_PID=$first
check "the first copy goes on" still_running 0.5
stop_program

for signal in TERM INT HUP; do
  start_program /S
  poll 3 covered HEADLESS-1
  kill -"$signal" "$PROGRAM_PID"
  check "SIG$signal ends it with status 0" ends_with 0 3
done
# SIGUSR1 starts the flock anew on black outputs: the flitts' colour back at the start (the
# cycle keeps full blue for its first 254 ticks and never comes back to it).
flitts_blue() {
  local file colour
  file=$(output_shot HEADLESS-1) || return 1
  colour=$(colours "$file" |
    awk -v bg="$BACKGROUND" '$2 != "000000" && $2 != "FFFFFF" && $2 != bg {print $2; exit}')
  [ -n "$colour" ] && printf '%d' "0x${colour:4:2}"
}
blue_below() { local blue; blue=$(flitts_blue) && [ "$blue" -lt "$1" ]; }
blue_is() { local blue; blue=$(flitts_blue) && [ "$blue" -eq "$1" ]; }
start_program /S
poll 3 covered HEADLESS-1
check "the flitts' colour moves on" poll 30 blue_below 128
kill -USR1 "$PROGRAM_PID"
check "SIGUSR1 starts a new flock, its colour from the start" poll 3 blue_is 255
check "and it goes on running" still_running 0.5
stop_program

# From the program's first instruction of its own on, through its handing the start over to
# the Wayland saver, a signal 0 to 5 ms in ends it with status 0 too; the signals take turns.
SIGNALS=(TERM INT HUP)
for delay in 0 1 2 3 4 5; do
  signal=${SIGNALS[delay % 3]}
  start_program /S
  wait_catching "$PROGRAM_PID" "$(basename "$FLITT_SS")"
  nap_ms "$delay"
  kill -"$signal" "$PROGRAM_PID"
  check "SIG$signal $delay ms into its start ends it with status 0" ends_with 0 5
done

# Which executable a start goes to. Each line: the environment (a blank-separated list of
# NAME=VALUE; "-" for none) | the arguments | the outcome. With no X display, a start that
# goes to X11 ends with status 1 saying so.
SOCKET="$RUNTIME/$WAYLAND_NAME"
STARTS=(
  "WAYLAND_DISPLAY=|/S|x11"
  "WAYLAND_DISPLAY=wayland-none|/S|x11"
  "XSCREENSAVER_WINDOW=0x400001|/S|x11"
  "-|/P 0x400001|x11"
  "-|/C|x11"
  "WAYLAND_DISPLAY=$SOCKET|/S|wayland"
)
for line in "${STARTS[@]}"; do
  IFS='|' read -r environment args outcome <<<"$line"
  [ "$environment" = - ] && environment=
  read -r -a EXTRA_ENV <<<"$environment"
  # shellcheck disable=SC2086 # a list of arguments
  start_program $args
  EXTRA_ENV=()
  if [ "$outcome" = x11 ]; then
    check "'$environment' $args goes to X11: no X display, status 1" ends_with 1 3
    check "'$environment' $args: it says so" grep -q 'cannot open display' "$PROGRAM_ERR"
  else
    check "'$environment' $args: the Wayland saver covers both outputs" \
      poll 3 covered HEADLESS-1 && poll 3 covered HEADLESS-2
    stop_program
  fi
done

user_command
"${USER_COMMAND[@]}" "$WAYLAND_SAVER" 2>"$PROGRAM_ERR"
check "the Wayland saver opens no dialog: status 2" [ $? -eq 2 ]
check "the Wayland saver says that the dialog is flitt_ss's" grep -q "flitt_ss's" "$PROGRAM_ERR"

# The compositor going away ends it with status 1 and one line.
start_program /S
poll 3 covered HEADLESS-1
stop_pointer
stop_sway
check "the compositor killed: status 1" ends_with 1 3
check "and one line on standard error: $(head -n1 "$PROGRAM_ERR")" \
  [ "$(wc -l <"$PROGRAM_ERR")" -eq 1 ]
finish
