#!/usr/bin/env bash
# The running saver's screen, stopped at a tick, is pixel for pixel flock-render's picture of
# the same settings after as many ticks: however the canvas gathers its lines, the screen
# holds what drawing them one by one gives.
source "$(dirname "$0")/lib.sh"

FLOCK_RENDER=${FLOCK_RENDER:?FLOCK_RENDER must name flock-render}
TICK_STOP=${TICK_STOP:?TICK_STOP must name the tick_stop test aid}

# check_tick FLITTS SIZE WASPS TICKS: stops the saver at that tick and compares the screens.
check_tick() {
  local flitts=$1 size=$2 wasps=$3 ticks=$4 what="$1 flitts, size $2, $3 wasps, tick $4"
  local report="$E2E_TMP/stopped" shot="$E2E_TMP/shot.png" picture="$E2E_TMP/render.png"
  rm -f "$report"
  printf '[Config]\nFlitts=%d\nSize=%d\nWasps=%d\n' "$flitts" "$size" "$wasps" >"$INI"
  xdotool mousemove 200 200
  FLITT_STOP_TICK=$ticks FLITT_STOP_REPORT=$report LD_PRELOAD=$TICK_STOP start_program /S
  local deadline=$((SECONDS + 30))
  while [ ! -s "$report" ] && [ "$SECONDS" -lt "$deadline" ] && program_running; do sleep 0.05; done
  if ! [ -s "$report" ]; then
    fail "$what: the saver reached the tick"
    return
  fi
  local expected_lines=$((ticks * 2 * (flitts + wasps)))
  check "$what: every tick drew each line twice ($(cat "$report"))" \
    [ "$(cat "$report")" = "ticks $ticks lines $expected_lines" ]
  xwd -root -silent | convert xwd:- "$shot"
  local width height
  read -r width height < <(root_size)
  "$FLOCK_RENDER" --flitts "$flitts" --size "$size" --wasps "$wasps" --width "$width" \
    --height "$height" --ticks "$ticks" --output "$picture"
  local differing
  differing=$(compare -metric AE "$shot" "$picture" null: 2>&1)
  check "$what: the screen is flock-render's picture ($differing pixels differ)" \
    [ "$differing" = 0 ]
  kill -CONT "$PROGRAM_PID"
  xdotool key space
  check "$what: a key still ends it with status 0" ends_with_zero 5
}

check_tick 120 16 10 200
check_tick 30 12 2 45
check_tick 2 2 1 1
finish
