#!/usr/bin/env bash
# saver_bench.sh [--seconds N] [FLITT_SS [SAVER_PROBE]]: measures the running saver on a private display.
#
# Runs `flitt_ss /S` with 120 flitts, size 16 and 10 wasps on a private 1920x1080x24 Xvfb, with
# saver_probe.so preloaded, for N seconds (default 10), ends it with a key, and prints the figures
# beside their goals. FLITT_SS and SAVER_PROBE default to the release tree, build/release. Prints
# figures only: the exit status says whether the run worked, never whether a goal was met.
set -euo pipefail

# Awk's decimal point is '.', and ${#unit} counts characters, not bytes (µs).
export LC_ALL=C.UTF-8

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

readonly SCREEN=1920x1080x24
readonly FLITTS=120 SIZE=16 WASPS=10
# Each flitt and wasp erases its old segment and draws its new one, every tick.
readonly LINES_PER_TICK=$((2 * (FLITTS + WASPS)))
readonly WARM_UP_TICKS=10
# Away from the right-hand and bottom strips, where a resting pointer ends the saver at once.
readonly POINTER_X=100 POINTER_Y=100
readonly EXIT_WAIT_TENTHS=50
readonly GOAL_CORE_PERCENT=1
readonly GOAL_FIRST_FRAME_MS=30
readonly GOAL_PEAK_RSS_MB=12
readonly GOAL_ALLOCATIONS_PER_TICK=0

die() { echo "saver_bench: $*" >&2; exit 1; }

usage() {
  echo "usage: $0 [--seconds N] [FLITT_SS [SAVER_PROBE]]" >&2
  exit 2
}

# The figure NAME from the probe's report, or nothing.
probe_figure() { awk -v name="$1" '$1 == name { print $2 }' "$work/probe.txt"; }

# The value after "LABEL: " in /usr/bin/time -v's report, or nothing.
time_figure() { awk -F': ' -v label="$1" 'index($1, label) { print $2 }' "$work/time.txt"; }

# Prints one line: what, figure, unit, goal, and whether the figure meets it (awk's test MET).
row() {
  local what=$1 figure=$2 unit=$3 goal=${4:-} met=${5:-}
  local verdict=""
  if [ -n "$met" ]; then
    verdict=$(awk -v x="$figure" "BEGIN { print ($met) ? \"met\" : \"MISSED\" }")
  fi
  local line
  line=$(printf '  %-40s %10s %s%*s %-34s %s' "$what" "$figure" "$unit" $((4 - ${#unit})) '' \
    "$goal" "$verdict")
  echo "${line%"${line##*[! ]}"}"
}

write_settings() {
  mkdir -m 700 "$work/config" "$work/runtime"
  printf '[Config]\nFlitts=%d\nSize=%d\nWasps=%d\n' "$FLITTS" "$SIZE" "$WASPS" \
    >"$work/config/FLITT_SS.INI"
}

# Starts the saver in the background, setting $saver. The launch instant is taken in the shell
# that then becomes flitt_ss, so exec, loading and start-up all count towards the first frame.
start_saver() {
  local timer=()
  [ -x /usr/bin/time ] && timer=(/usr/bin/time -v -o "$work/time.txt")
  (
    export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
    export FLITT_PROBE_OUT="$work/probe.txt" FLITT_PROBE_LINES_PER_TICK=$LINES_PER_TICK
    export FLITT_PROBE_WARMUP_TICKS=$WARM_UP_TICKS
    # shellcheck disable=SC2016
    exec "${timer[@]}" bash -c \
      'export LD_PRELOAD=$1 FLITT_PROBE_LAUNCH_US=${EPOCHREALTIME//[!0-9]/}; exec "$0" /S' \
      "$program" "$probe"
  ) &
  saver=$!
}

# Waits for the saver to end after the key; sets $status, or gives up and stops it.
wait_saver() {
  local tenths=0
  while kill -0 "$saver" 2>/dev/null && [ "$tenths" -lt "$EXIT_WAIT_TENTHS" ]; do
    sleep 0.1
    tenths=$((tenths + 1))
  done
  if kill -0 "$saver" 2>/dev/null; then
    # The process under /usr/bin/time goes first, so that time can reap it and end.
    local children
    children=$(cat "/proc/$saver/task/$saver/children" 2>/dev/null || true)
    # shellcheck disable=SC2086
    kill ${children:-$saver} 2>/dev/null || true
    wait "$saver" 2>/dev/null || true
    die "flitt_ss did not end within $((EXIT_WAIT_TENTHS / 10)) s of the key; stopped it"
  fi
  status=0
  wait "$saver" || status=$?
}

print_probe_figures() {
  local ticks window_ticks window_ns window_cpu_ns window_allocations launch_ns rss_kb
  ticks=$(probe_figure ticks)
  window_ticks=$(probe_figure window_ticks)
  [ -n "$window_ticks" ] || die "only $ticks ticks drawn: too few to measure past tick $WARM_UP_TICKS"
  window_ns=$(probe_figure window_ns)
  window_cpu_ns=$(probe_figure window_cpu_ns)
  window_allocations=$(probe_figure window_allocations)
  launch_ns=$(probe_figure first_frame_since_launch_ns)
  rss_kb=$(probe_figure peak_rss_kb)

  echo "probe (ticks $WARM_UP_TICKS to $ticks, $window_ticks ticks):"
  row "ticks per second delivered" "$(awk -v t="$window_ticks" -v ns="$window_ns" \
    'BEGIN { printf "%.1f", t * 1e9 / ns }')" "/s"
  row "CPU per tick (user + system)" "$(awk -v c="$window_cpu_ns" -v t="$window_ticks" \
    'BEGIN { printf "%.1f", c / t / 1e3 }')" "µs"
  row "CPU, share of one core" "$(awk -v c="$window_cpu_ns" -v ns="$window_ns" \
    'BEGIN { printf "%.3f", 100 * c / ns }')" "%" \
    "goal: under $GOAL_CORE_PERCENT % at the floor rate" "x < $GOAL_CORE_PERCENT"
  row "start to first drawn frame" "$(awk -v ns="$launch_ns" 'BEGIN { printf "%.1f", ns / 1e6 }')" \
    "ms" "goal: within $GOAL_FIRST_FRAME_MS ms" "x <= $GOAL_FIRST_FRAME_MS"
  row "peak RSS (VmHWM)" "$(awk -v kb="$rss_kb" 'BEGIN { printf "%.2f", kb / 1024 }')" "MB" \
    "goal: under $GOAL_PEAK_RSS_MB MB" "x < $GOAL_PEAK_RSS_MB"
  row "allocations per tick after start-up" "$(awk -v a="$window_allocations" -v t="$window_ticks" \
    'BEGIN { printf "%.3f", a / t }')" "" "goal: none" "x == $GOAL_ALLOCATIONS_PER_TICK"
  row "  allocations from tick $WARM_UP_TICKS on" "$window_allocations" ""
  row "  allocations before the first frame" "$(probe_figure allocations_before_first_frame)" ""
  row "  first frame since the probe loaded" "$(awk -v ns="$(probe_figure \
    first_frame_since_probe_load_ns)" 'BEGIN { printf "%.1f", ns / 1e6 }')" "ms"
  row "  CPU up to the first frame" "$(awk -v ns="$(probe_figure first_frame_cpu_ns)" \
    'BEGIN { printf "%.1f", ns / 1e6 }')" "ms"
  local left_over
  left_over=$(probe_figure lines_left_over)
  [ "$left_over" = 0 ] ||
    echo "  warning: $left_over lines beyond whole ticks: not $LINES_PER_TICK lines a tick?"
}

print_time_figures() {
  [ -s "$work/time.txt" ] || { echo "(/usr/bin/time not found: no cross-check)"; return; }
  local ticks rss_kb user sys elapsed
  ticks=$(probe_figure ticks)
  rss_kb=$(time_figure "Maximum resident set size")
  user=$(time_figure "User time")
  sys=$(time_figure "System time")
  elapsed=$(time_figure "Elapsed (wall clock) time" | awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; print s }')
  echo "cross-check, /usr/bin/time -v (the whole run, start-up included, 10 ms grain):"
  row "peak RSS (maximum resident set)" "$(awk -v kb="$rss_kb" 'BEGIN { printf "%.2f", kb / 1024 }')" "MB"
  row "CPU per tick (user + system)" "$(awk -v u="$user" -v s="$sys" -v t="$ticks" \
    'BEGIN { printf "%.1f", (u + s) * 1e6 / t }')" "µs"
  row "CPU, share of one core" "$(awk -v u="$user" -v s="$sys" -v e="$elapsed" \
    'BEGIN { printf "%.3f", 100 * (u + s) / e }')" "%"
}

# Runs on the private display that with-xvfb.sh has set up.
measure() {
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  write_settings
  xdotool mousemove "$POINTER_X" "$POINTER_Y"
  start_saver
  sleep "$seconds"
  xdotool key space
  wait_saver
  [ -s "$work/probe.txt" ] || die "no figures from the probe (flitt_ss ended with status $status)"
  echo "flitt_ss /S: $FLITTS flitts, size $SIZE, $WASPS wasps, $SCREEN, $seconds s; ended with status $status"
  print_probe_figures
  print_time_figures
}

seconds=10
on_display=0
while [ $# -gt 0 ]; do
  case $1 in
    --seconds) [ $# -ge 2 ] || usage; seconds=$2; shift 2 ;;
    --on-display) on_display=1; shift ;;  # internal: already inside with-xvfb.sh
    -*) usage ;;
    *) break ;;
  esac
done
[ $# -le 2 ] || usage
[[ $seconds =~ ^[0-9]+([.][0-9]+)?$ ]] || usage
program=$(realpath -m "${1:-$ROOT/build/release/app/flitt_ss}")
probe=$(realpath -m "${2:-$ROOT/build/release/bench/saver_probe.so}")
[ -x "$program" ] || die "no flitt_ss at $program (build the release tree, or pass its path)"
[ -f "$probe" ] || die "no saver probe at $probe (build target saver_probe, or pass its path)"

if [ "$on_display" = 1 ]; then
  measure
else
  exec "$ROOT/tests/with-xvfb.sh" --screen "$SCREEN" "$0" --on-display --seconds "$seconds" \
    "$program" "$probe"
fi
