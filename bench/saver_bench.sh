#!/usr/bin/env bash
# saver_bench.sh [--pairs N] [--ticks N] [--breakdown] [FLITT_SS [SAVER_PROBE [LINE_REPLAY]]]: measures the
# running saver against a plain Xlib replay of its lines, on one private display.
#
# Runs `flitt_ss /S` (120 flitts, size 16, 10 wasps) and line_replay (the same flock, one
# request per line) on one private 1920x1080x24 Xvfb, N pairs of runs (default 5), taking
# turns which goes first, each with saver_probe.so preloaded. Each run is measured over N ticks
# (default 300) after a warm-up: the program's CPU and the X server's CPU per tick, requests and
# lines per tick. Prints every run, then min / median / max of each figure and of the saver's
# ratios to the replay run beside it, and the saver's start-up figures (bench/tick_and_start.sh
# times the start against the least Xlib program, and counts a tick's instructions). --breakdown
# also splits each program's CPU per tick into waking (inside the call that sleeps until the
# tick), flushing (inside XFlush) and the rest (stepping, gathering and making the requests, the
# loop), which costs four clock reads a tick. The exit status says
# whether the runs worked, never whether a goal was met. FLITT_SS, SAVER_PROBE and LINE_REPLAY
# default to the release tree, build/release.
source "$(dirname "$0")/lib.sh"

readonly SCREEN=1920x1080x24
readonly FLITTS=120 SIZE=16 WASPS=10
readonly WARM_UP_TICKS=10
# Away from the right-hand and bottom strips, where a resting pointer ends the saver at once.
readonly POINTER_X=100 POINTER_Y=100
readonly EXIT_WAIT_TENTHS=50
readonly GOAL_PEAK_RSS_MB=7.4

usage() {
  echo "usage: $0 [--pairs N] [--ticks N] [--breakdown] [FLITT_SS [SAVER_PROBE [LINE_REPLAY]]]" >&2
  exit 2
}

# The figure NAME from probe report FILE, or nothing.
figure() { awk -v name="$1" '$1 == name { print $2 }' "$2"; }

# Waits until the probe has written report FILE (its last line is the peak RSS), or the
# process PID has ended; true if the report is there.
wait_report() {
  local file=$1 pid=$2 tenths=0 limit=$(((ticks / 60 + 20) * 10))
  while [ "$tenths" -lt "$limit" ]; do
    grep -q '^peak_rss_kb ' "$file" 2>/dev/null && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
    tenths=$((tenths + 1))
  done
  grep -q '^peak_rss_kb ' "$file" 2>/dev/null
}

# Waits for process PID to end; stops it if it does not within a few seconds.
wait_end() {
  local pid=$1 tenths=0
  while kill -0 "$pid" 2>/dev/null && [ "$tenths" -lt "$EXIT_WAIT_TENTHS" ]; do
    sleep 0.1
    tenths=$((tenths + 1))
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    die "process $pid did not end within $((EXIT_WAIT_TENTHS / 10)) s; stopped it"
  fi
  wait "$pid" 2>/dev/null || true
}

probe_environment() {
  echo "FLITT_PROBE_OUT=$1" "FLITT_PROBE_WARMUP_TICKS=$WARM_UP_TICKS" \
    "FLITT_PROBE_MEASURE_TICKS=$ticks" "FLITT_PROBE_SERVER_PID=$XVFB_PID" \
    "FLITT_PROBE_BREAKDOWN=$breakdown"
}

# The launch instant is taken in the shell that then becomes flitt_ss, so exec, loading and
# start-up all count towards the first drawing.
run_saver() {
  local out=$1 pid
  xdotool mousemove "$POINTER_X" "$POINTER_Y"
  # shellcheck disable=SC2046,SC2016
  env XDG_CONFIG_HOME="$WORK/config" XDG_RUNTIME_DIR="$WORK/runtime" $(probe_environment "$out") \
    bash -c 'export LD_PRELOAD=$1 FLITT_PROBE_LAUNCH_US=${EPOCHREALTIME//[!0-9]/}; exec "$0" /S' \
    "$program" "$probe" &
  pid=$!
  wait_report "$out" "$pid" || { kill "$pid" 2>/dev/null || true; die "no figures from flitt_ss"; }
  xdotool key space
  wait_end "$pid"
}

run_replay() {
  local out=$1 pid
  # shellcheck disable=SC2046
  env $(probe_environment "$out") LD_PRELOAD="$probe" \
    "$replay" "$FLITTS" "$SIZE" "$WASPS" $((WARM_UP_TICKS + ticks + 2)) &
  pid=$!
  wait_report "$out" "$pid" || die "no figures from line_replay"
  wait_end "$pid"
}

# One line of figures for report FILE: program µs, server µs, their sum, requests and lines
# per tick, ticks per second, and the program's µs per tick waking, flushing and the rest
# (0 0 0 without --breakdown).
run_figures() {
  awk '{ f[$1] = $2 }
       END {
         t = f["window_ticks"]
         w = f["window_wait_cpu_ns"]; x = f["window_flush_cpu_ns"]
         rest = (w + x > 0) ? f["window_cpu_ns"] - w - x : 0
         printf "%.1f %.1f %.1f %.1f %.1f %.1f %.1f %.1f %.1f\n", f["window_cpu_ns"] / t / 1e3,
           f["window_server_ns"] / t / 1e3, (f["window_cpu_ns"] + f["window_server_ns"]) / t / 1e3,
           f["window_requests"] / t, f["window_lines"] / t, t * 1e9 / f["window_ns"],
           w / t / 1e3, x / t / 1e3, rest / t / 1e3
       }' "$1"
}

# min / median / max of the numbers on standard input.
spread() {
  sort -g | awk '{ v[NR] = $1 }
    END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
          printf "%.3g / %.3g / %.3g", v[1], m, v[NR] }'
}

print_runs() {
  printf '  %-8s %4s %10s %10s %10s %10s %8s %7s\n' run pair "program" "X server" "sum" \
    "requests" "lines" "ticks/s"
  local i who
  for i in $(seq "$pairs"); do
    for who in saver replay; do
      read -r p s t r l hz _ <"$WORK/$who.$i.fig"
      printf '  %-8s %4d %7s µs %7s µs %7s µs %10s %8s %7s\n' "$who" "$i" "$p" "$s" "$t" "$r" \
        "$l" "$hz"
    done
  done
}

# Column C of every run of WHO.
column() { local who=$1 c=$2 i; for i in $(seq "$pairs"); do awk -v c="$c" '{ print $c }' "$WORK/$who.$i.fig"; done; }

# The saver's figure in column C over the replay's, pair by pair.
ratios() {
  local c=$1 i
  for i in $(seq "$pairs"); do
    paste "$WORK/saver.$i.fig" "$WORK/replay.$i.fig" | awk -v c="$c" '{ print $c / $(c + 9) }'
  done
}

print_summary() {
  echo "per tick, min / median / max over $pairs runs each:"
  local what c
  for c in 1 2 3 4; do
    what=$(echo "program CPU|X server CPU|program + server|requests" | cut -d'|' -f"$c")
    printf '  %-18s saver %-24s replay %-24s saver / replay %s\n' "$what" \
      "$(column saver "$c" | spread)" "$(column replay "$c" | spread)" "$(ratios "$c" | spread)"
  done
  if [ "$breakdown" = 1 ]; then
    for c in 7 8 9; do
      what=$(echo "  waking|  flushing|  the rest" | cut -d'|' -f"$((c - 6))")
      printf '  %-18s saver %-24s replay %-24s saver / replay %s\n' "$what" \
        "$(column saver "$c" | spread)" "$(column replay "$c" | spread)" "$(ratios "$c" | spread)"
    done
  fi
}

print_start_up() {
  local i first rss allocations
  first=$(for i in $(seq "$pairs"); do
    awk '$1 == "first_frame_since_launch_ns" { print $2 / 1e6 }' "$WORK/saver.$i.txt"; done | spread)
  rss=$(for i in $(seq "$pairs"); do
    awk '$1 == "peak_rss_kb" { print $2 / 1024 }' "$WORK/saver.$i.txt"; done | spread)
  allocations=$(for i in $(seq "$pairs"); do
    awk '{ f[$1] = $2 } END { print f["window_allocations"] / f["window_ticks"] }' \
      "$WORK/saver.$i.txt"; done | spread)
  echo "the saver, min / median / max:"
  printf '  %-44s %s ms\n' "exec to first drawing done by the server" "$first"
  printf '  %-44s %s MB   goal: at most %s MB\n' "peak RSS (VmHWM)" "$rss" "$GOAL_PEAK_RSS_MB"
  printf '  %-44s %s\n' "allocations per tick" "$allocations"
}

# Runs on the private display that with-xvfb.sh has set up.
measure() {
  make_work
  mkdir -m 700 "$WORK/config" "$WORK/runtime"
  printf '[Config]\nFlitts=%d\nSize=%d\nWasps=%d\n' "$FLITTS" "$SIZE" "$WASPS" \
    >"$WORK/config/FLITT_SS.INI"
  local i
  for i in $(seq "$pairs"); do
    if [ $((i % 2)) = 1 ]; then
      run_saver "$WORK/saver.$i.txt"
      run_replay "$WORK/replay.$i.txt"
    else
      run_replay "$WORK/replay.$i.txt"
      run_saver "$WORK/saver.$i.txt"
    fi
    run_figures "$WORK/saver.$i.txt" >"$WORK/saver.$i.fig"
    run_figures "$WORK/replay.$i.txt" >"$WORK/replay.$i.fig"
  done
  echo "flitt_ss /S against line_replay: $FLITTS flitts, size $SIZE, $WASPS wasps, $SCREEN," \
    "$pairs pairs of $ticks ticks; load average $(cut -d' ' -f1-3 /proc/loadavg)"
  print_runs
  print_summary
  print_start_up
}

pairs=5
ticks=300
breakdown=0
while [ $# -gt 0 ]; do
  case $1 in
    --pairs) [ $# -ge 2 ] || usage; pairs=$2; shift 2 ;;
    --ticks) [ $# -ge 2 ] || usage; ticks=$2; shift 2 ;;
    --breakdown) breakdown=1; shift ;;
    -*) usage ;;
    *) break ;;
  esac
done
[ $# -le 3 ] || usage
[[ $pairs =~ ^[1-9][0-9]*$ && $ticks =~ ^[1-9][0-9]*$ ]] || usage
program=$(built "${1:-}" app/flitt_ss)
probe=$(built "${2:-}" bench/saver_probe.so)
replay=$(built "${3:-}" bench/line_replay)

options=(--pairs "$pairs" --ticks "$ticks")
[ "$breakdown" = 0 ] || options+=(--breakdown)
on_private_display "$SCREEN" "${options[@]}" "$program" "$probe" "$replay"
measure
