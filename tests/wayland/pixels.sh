#!/usr/bin/env bash
# The running saver, stopped at a commit of both its surfaces, shows on each output that
# output's part of flock-render's picture of the layout's bounding box after as many ticks,
# pixel for pixel, with the pointer resting on an output hidden; also after the compositor
# asked for no frames for a while, so that drawing went on into the buffer not shown. The
# flitts' colour tells how many ticks ran: the cycle raises red by one a tick from 0.
source "$(dirname "$0")/lib.sh"

FLOCK_RENDER=${FLOCK_RENDER:?FLOCK_RENDER must name flock-render}
COMMIT_STOP=${COMMIT_STOP:?COMMIT_STOP must name the commit_stop test aid}
# Where the pointer rests: on HEADLESS-2, away from the edge strips.
POINTER_AT="1400 300"
# Buffers committed before the first tick's: each surface's transparent one, then its black one.
START_COMMITS=4

STOP_DIR="$WL_TMP/stop"
mkdir -p "$STOP_DIR"
chown "$USER_ID:$USER_ID" "$STOP_DIR"

# ticks_shown FILE: the tick the flitts' colour in the picture says (red rises by one a tick).
ticks_shown() {
  local colour
  colour=$(colours "$1" | awk '$2 != "000000" && $2 != "FFFFFF" {print $2; exit}')
  [ -n "$colour" ] && printf '%d' "0x${colour:0:2}"
}

# stopped_saver_matches WHAT TICKS [ARMED_FILE]: waits for the stop, then compares each output.
stopped_saver_matches() {
  local what=$1 ticks=$2 report="$STOP_DIR/report"
  poll 30 [ -s "$report" ] || { fail "$what: the saver stopped at a commit of both surfaces"; return; }
  sleep 0.2  # the compositor takes the commits sent before the stop
  local whole="$WL_TMP/whole.png" picture="$WL_TMP/render.png" shown
  shot - "$whole"
  shown=$(ticks_shown "$whole")
  check "$what: the flitts' colour says tick $shown, after some $ticks ticks" [ "${shown:-0}" -ge 1 ]
  "$FLOCK_RENDER" --flitts "$FLITTS" --size "$SIZE" --wasps "$WASPS" --width "$LAYOUT_WIDTH" \
    --height "$LAYOUT_HEIGHT" --ticks "${shown:-0}" --output "$picture"
  local i x y w h differing
  for i in 0 1; do
    read -r x y w h <<<"${OUTPUT_RECTS[$i]}"
    shot "${OUTPUT_NAMES[$i]}" "$WL_TMP/output.png"
    convert "$picture" -crop "${w}x${h}+${x}+${y}" +repage "$WL_TMP/part.png"
    differing=$(compare -metric AE "$WL_TMP/output.png" "$WL_TMP/part.png" null: 2>&1)
    check "$what: ${OUTPUT_NAMES[$i]} shows its part of tick $shown, no pointer ($differing pixels differ)" \
      [ "$differing" = 0 ]
  done
}

# start_stopping TICKS [ARMED_FILE]: runs the saver to stop at about that tick.
start_stopping() {
  printf '[Config]\nFlitts=%d\nSize=%d\nWasps=%d\n' "$FLITTS" "$SIZE" "$WASPS" >"$INI"
  rm -f "$STOP_DIR/report" "$STOP_DIR/armed"
  EXTRA_ENV=(LD_PRELOAD="$COMMIT_STOP" FLITT_STOP_REPORT="$STOP_DIR/report"
             FLITT_STOP_COMMITS=$((START_COMMITS + 2 * $1)) ${2:+FLITT_STOP_ARMED=$2})
  start_program /S
  EXTRA_ENV=()
}

end_saver() {
  kill -CONT "$PROGRAM_PID"
  sleep 0.2
  as_user wtype -s 200 -k space
  check "$1: a key still ends it with status 0" ends_with 0 5
}

check_tick() {
  FLITTS=$1 SIZE=$2 WASPS=$3
  local what="$1 flitts, size $2, $3 wasps"
  start_stopping "$4"
  stopped_saver_matches "$what" "$4"
  end_saver "$what"
}

start_sway || { fail "sway starts"; finish; exit; }
start_pointer && pointer move $POINTER_AT
check "the pointer shows on HEADLESS-2 before the saver" \
  [ "$(background_on HEADLESS-2)" -lt $((800 * 600)) ]

check_tick 120 16 10 200
check_tick 30 12 2 45
check_tick 12 2 1 1

# A compositor that asks for no frames for a while (here: stopped) gets no commits; the saver
# goes on ticking, drawing into the buffer it does not show, and the first frame after shows
# everything.
FLITTS=30 SIZE=12 WASPS=2
what="the compositor stopped for 0.7 s"
start_stopping 10 "$STOP_DIR/armed"
sleep 0.5
kill -STOP "$SWAY_PID"
sleep 0.7
kill -CONT "$SWAY_PID"
touch "$STOP_DIR/armed"
stopped_saver_matches "$what" 60
end_saver "$what"
finish
