#!/usr/bin/env bash
# The running saver's screen, stopped at a tick, is pixel for pixel flock-render's picture of
# the same settings after as many ticks: however the canvas gathers its lines, the screen
# holds what drawing them one by one gives. The lines drawn tell how many ticks ran.
source "$(dirname "$0")/lib.sh"

FLOCK_RENDER=${FLOCK_RENDER:?FLOCK_RENDER must name flock-render}
TICK_STOP=${TICK_STOP:?TICK_STOP must name the tick_stop test aid}

# whole_ticks LINES PER_TICK TICKS: the lines are those of TICKS or more whole ticks.
whole_ticks() { [ $(($1 % $2)) = 0 ] && [ "$1" -ge $(($2 * $3)) ]; }
# runs_and_draws REPORT: the resumed program is running and has drawn again since its stop.
runs_and_draws() {
  grep -q '^resumed ' "$1" && [ "$(awk '{print $3}' "/proc/$PROGRAM_PID/stat" 2>/dev/null)" != T ]
}

# check_tick FLITTS SIZE WASPS TICKS: stops the saver at the first flush after that many
# ticks' lines and compares its screen with the picture of the ticks it drew.
check_tick() {
  local flitts=$1 size=$2 wasps=$3 ticks=$4 what="$1 flitts, size $2, $3 wasps, tick $4"
  local report="$E2E_TMP/stopped" shot="$E2E_TMP/shot.png" picture="$E2E_TMP/render.png"
  stop_program  # one that a failed case left behind, which would hold the one-copy lock
  rm -f "$report"
  printf '[Config]\nFlitts=%d\nSize=%d\nWasps=%d\n' "$flitts" "$size" "$wasps" >"$INI"
  xdotool mousemove 200 200
  local per_tick=$((2 * (flitts + wasps)))  # each creature erased and drawn once a tick
  FLITT_STOP_LINES=$((ticks * per_tick)) FLITT_STOP_REPORT=$report LD_PRELOAD=$TICK_STOP \
    start_program /S
  local deadline=$((SECONDS + 30))
  while [ ! -s "$report" ] && [ "$SECONDS" -lt "$deadline" ] && program_running; do sleep 0.05; done
  if ! [ -s "$report" ]; then
    fail "$what: the saver reached the tick"
    return
  fi
  local flushes lines
  read -r _ flushes _ lines <"$report"
  check "$what: each tick drew every line twice, whole ticks before the flush ($flushes flushes, $lines lines)" \
    whole_ticks "$lines" "$per_tick" "$ticks"
  ticks=$((lines / per_tick))
  xwd -root -silent | convert xwd:- "$shot"
  local width height
  read -r width height < <(root_size)
  "$FLOCK_RENDER" --flitts "$flitts" --size "$size" --wasps "$wasps" --width "$width" \
    --height "$height" --ticks "$ticks" --output "$picture"
  local differing
  differing=$(compare -metric AE "$shot" "$picture" null: 2>&1)
  check "$what: the screen is flock-render's picture of tick $ticks ($differing pixels differ)" \
    [ "$differing" = 0 ]
  kill -CONT "$PROGRAM_PID"
  check "$what: resumed, it runs on and draws again" poll 30 runs_and_draws "$report"
  xdotool key space
  check "$what: a key still ends it with status 0" ends_with_zero 5
}

check_tick 120 16 10 200
check_tick 30 12 2 45
check_tick 2 2 1 1
finish
