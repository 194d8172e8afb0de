#!/usr/bin/env bash
# tick_and_start.sh [--pairs N] [FLITT_SS [LINE_REPLAY [FIRST_LINE [SAVER_PROBE [TICK_EXIT]]]]]:
# what a tick of the saver costs in instructions, against the replay of its lines, and how soon
# it draws after exec, against the least Xlib program that draws.
#
# On one private 1920x1080x24 Xvfb, with 120 flitts, size 16 and 10 wasps:
# - Instructions: flitt_ss /S and line_replay each run under callgrind twice, ended by the
#   tick_exit aid at the flush of tick 10 and of tick 610; the difference of the two counts
#   over 600 is a tick's, start-up and ending cancelling out, and the aid's own instructions
#   are taken out. Callgrind counts the same on every run of a build, so one pair is enough.
# - Start: N pairs of runs (default 10) of flitt_ss /S and first_line (open the display, map a
#   window over the screen, draw one line), taking turns which goes first, each with
#   saver_probe preloaded, which times them from the exec of the shell that becomes the
#   program to the first drawing done by the server, and counts the round trips (Xlib's waits
#   for a reply) before it.
# Prints the figures, then min / median / max of the times and of the pair-by-pair ratios,
# with the goals. The exit status says whether the runs worked, never whether a goal was met.
# The programs default to the release tree, build/release.
source "$(dirname "$0")/lib.sh"

readonly SCREEN=1920x1080x24
readonly FLITTS=120 SIZE=16 WASPS=10
readonly SHORT_TICKS=10 LONG_TICKS=610
# Away from the right-hand and bottom strips, where a resting pointer ends the saver at once.
readonly POINTER_X=100 POINTER_Y=100
readonly REPORT_WAIT_TENTHS=100
readonly GOAL_INSTRUCTIONS_K=100 GOAL_START_RATIO=3

usage() {
  echo "usage: $0 [--pairs N] [FLITT_SS [LINE_REPLAY [FIRST_LINE [SAVER_PROBE [TICK_EXIT]]]]]" >&2
  exit 2
}

# Waits until a line starting with WORD is in FILE, or the process PID has ended; true if
# the line is there.
wait_for() {
  local word=$1 file=$2 pid=$3 tenths=0
  until grep -q "^$word " "$file" 2>/dev/null; do
    kill -0 "$pid" 2>/dev/null || break
    [ "$tenths" -lt "$REPORT_WAIT_TENTHS" ] || break
    sleep 0.1
    tenths=$((tenths + 1))
  done
  grep -q "^$word " "$file" 2>/dev/null
}

# The instructions callgrind counted in output FILE, less those of the aid's own functions.
program_instructions() {
  awk '
    /^totals:/ { total = $2 }
    /^ob=/ {
      id = $0; sub(/^ob=\(/, "", id); sub(/\).*/, "", id)
      name = $0; sub(/^ob=\([0-9]+\) ?/, "", name)
      if (name != "") names[id] = name
      aid = names[id] ~ /tick_exit/
      next
    }
    /^calls=/ { call = 1; next }
    /^[0-9+*-]/ { if (!call && aid) own += $2; call = 0 }
    END { print total - own }' "$1"
}

# counted NAME TICKS COMMAND...: runs COMMAND under callgrind until the flush of tick TICKS;
# prints the program's instructions.
counted() {
  local name=$1 ticks=$2 out="$WORK/$1.$2.callgrind"
  shift 2
  xdotool mousemove "$POINTER_X" "$POINTER_Y"
  FLITT_EXIT_TICKS=$ticks LD_PRELOAD=$tick_exit \
    valgrind --tool=callgrind --callgrind-out-file="$out" -q "$@" >/dev/null 2>"$WORK/$name.log" ||
    true
  grep -q '^totals:' "$out" 2>/dev/null || die "no count from $name: $(tail -n 3 "$WORK/$name.log")"
  program_instructions "$out"
}

# per_tick NAME COMMAND...: the thousands of instructions a tick of COMMAND takes.
per_tick() {
  local name=$1 short long
  shift
  short=$(counted "$name" "$SHORT_TICKS" "$@")
  long=$(counted "$name" "$LONG_TICKS" "$@")
  awk -v s="$short" -v l="$long" -v t=$((LONG_TICKS - SHORT_TICKS)) \
    'BEGIN { printf "%.1f\n", (l - s) / t / 1e3 }'
}

# probe_run OUT COMMAND...: runs COMMAND with saver_probe preloaded until the probe has written
# its report OUT, then ends it.
probe_run() {
  local out=$1
  shift
  xdotool mousemove "$POINTER_X" "$POINTER_Y"
  # shellcheck disable=SC2016 # expanded by the shell that becomes the program
  env FLITT_PROBE_OUT="$out" FLITT_PROBE_WARMUP_TICKS=1 FLITT_PROBE_MEASURE_TICKS=1 \
    bash -c 'export LD_PRELOAD=$1 FLITT_PROBE_LAUNCH_US=${EPOCHREALTIME//[!0-9]/}; shift; exec "$@"' \
    run "$probe" "$@" &
  local pid=$!
  wait_for peak_rss_kb "$out" "$pid" || die "no figures from $*"
  stop "$pid"
}

# The figure NAME from probe report FILE.
figure() { awk -v name="$1" '$1 == name { print $2 }' "$2"; }

# min / median / max of the numbers on standard input.
spread() {
  sort -g | awk '{ v[NR] = $1 }
    END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
          printf "%.2f / %.2f / %.2f", v[1], m, v[NR] }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

verdict() { awk -v x="$1" -v goal="$2" 'BEGIN { print (x <= goal) ? "met" : "MISSED" }'; }

# Column C of the start figures: 1 the saver's ms, 2 first_line's ms, 3 their ratio, 4 and 5
# their round trips.
start_column() { awk -v c="$1" '{ print $c }' "$WORK/start"; }

measure_instructions() {
  saver_k=$(per_tick flitt_ss "$program" /S)
  replay_k=$(per_tick line_replay "$replay" "$FLITTS" "$SIZE" "$WASPS" $((LONG_TICKS + 100)))
}

measure_start() {
  local i saver line
  : >"$WORK/start"
  for i in $(seq "$pairs"); do
    if [ $((i % 2)) = 1 ]; then
      probe_run "$WORK/saver.$i" "$program" /S
      probe_run "$WORK/line.$i" "$first_line"
    else
      probe_run "$WORK/line.$i" "$first_line"
      probe_run "$WORK/saver.$i" "$program" /S
    fi
    saver=$(figure first_frame_since_launch_ns "$WORK/saver.$i")
    line=$(figure first_frame_since_launch_ns "$WORK/line.$i")
    echo "$saver $line $(figure round_trips_before_first_frame "$WORK/saver.$i")" \
      "$(figure round_trips_before_first_frame "$WORK/line.$i")" |
      awk '{ printf "%.3f %.3f %.3f %d %d\n", $1 / 1e6, $2 / 1e6, $1 / $2, $3, $4 }' >>"$WORK/start"
  done
}

print_figures() {
  echo "flitt_ss /S: $FLITTS flitts, size $SIZE, $WASPS wasps, $SCREEN; load average" \
    "$(cut -d' ' -f1-3 /proc/loadavg)"
  echo "instructions per tick (callgrind, ticks $((SHORT_TICKS + 1))-$LONG_TICKS):"
  printf '  %-12s %7s k   goal: at most %s k  %s\n' flitt_ss "$saver_k" "$GOAL_INSTRUCTIONS_K" \
    "$(verdict "$saver_k" "$GOAL_INSTRUCTIONS_K")"
  printf '  %-12s %7s k   flitt_ss / line_replay %s\n' line_replay "$replay_k" \
    "$(awk -v s="$saver_k" -v r="$replay_k" 'BEGIN { printf "%.2f", s / r }')"
  echo "exec to the first drawing done by the server, $pairs pairs taking turns:"
  printf '  %-5s %10s %10s %8s %6s %6s\n' pair flitt_ss first_line ratio trips trips
  awk '{ printf "  %-5d %7.2f ms %7.2f ms %8.2f %6d %6d\n", NR, $1, $2, $3, $4, $5 }' "$WORK/start"
  echo "min / median / max:"
  printf '  %-28s %s ms\n' flitt_ss "$(start_column 1 | spread)"
  printf '  %-28s %s ms\n' first_line "$(start_column 2 | spread)"
  local ratio
  ratio=$(start_column 3 | median)
  printf '  %-28s %s   goal: at most %s (median)  %s\n' "flitt_ss / first_line" \
    "$(start_column 3 | spread)" "$GOAL_START_RATIO" "$(verdict "$ratio" "$GOAL_START_RATIO")"
  printf '  %-28s %s / %s\n' "round trips before it" "$(start_column 4 | median)" \
    "$(start_column 5 | median)"
}

pairs=10
while [ $# -gt 0 ]; do
  case $1 in
    --pairs) [ $# -ge 2 ] || usage; pairs=$2; shift 2 ;;
    -*) usage ;;
    *) break ;;
  esac
done
[ $# -le 5 ] || usage
[[ $pairs =~ ^[1-9][0-9]*$ ]] || usage
program=$(built "${1:-}" app/flitt_ss)
replay=$(built "${2:-}" bench/line_replay)
first_line=$(built "${3:-}" bench/first_line)
probe=$(built "${4:-}" bench/saver_probe.so)
tick_exit=$(built "${5:-}" bench/tick_exit.so)
command -v valgrind >/dev/null || die "valgrind is missing (scripts/packages.txt lists it)"

on_private_display "$SCREEN" --pairs "$pairs" "$program" "$replay" "$first_line" "$probe" \
  "$tick_exit"
make_work
printf '[Config]\nFlitts=%d\nSize=%d\nWasps=%d\n' "$FLITTS" "$SIZE" "$WASPS" \
  >"$WORK/FLITT_SS.INI"
measure_instructions
measure_start
print_figures
