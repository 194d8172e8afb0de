#!/usr/bin/env bash
# wayland_bench.sh [--rounds N] [--seconds S] [--runs "RUN..."] [BUILD_TREE]: the Wayland saver
# against the X11 saver, in one run.
#
# Each round runs `flitt_ss /S` with the default settings four ways: on a headless sway
# (pixman renderer) with one 1920 x 1080 output and with two side by side, and on Xvfb
# 1920x1080x24 and 3840x1080x24. After a second of warm-up it samples, over S seconds (default
# 5), the saver's CPU and the display server's CPU (/proc/PID/schedstat) and counts them per
# tick (the saver ticks 60 times a second); then its peak resident memory and how much of it
# is shared memory (the Wayland saver's buffers). On sway it also times exec to the first
# frame: from the shell's exec of flitt_ss to the flush that sends every output its first
# drawn buffer (tests/wayland/commit_stop.so stops the saver there). Prints every run, then
# the medians over N rounds (default 3) and the ratios the goals speak of. --runs picks some of
# wayland-1, wayland-2, x11-1 and x11-2 (the medians need them all). The exit status says
# whether the runs worked, never whether a goal was met.
set -euo pipefail
export LC_ALL=C.UTF-8

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
rounds=3 seconds=5 runs="wayland-1 wayland-2 x11-1 x11-2"
while [ $# -gt 0 ]; do
  case $1 in
    --rounds) rounds=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    *) break ;;
  esac
done
tree=$(cd "${1:-$ROOT/build/release}" && pwd)
FLITT_SS=$tree/app/flitt_ss
POINTER_AID=$tree/tests/wayland/pointer_aid
COMMIT_STOP=$tree/tests/wayland/commit_stop.so
readonly TICKS_PER_SECOND=60 WARM_UP=1

# The goals: the compositor's CPU per tick within 2x of Xvfb's, the saver's no more than the
# X11 saver's, peak RSS no more than the buffers plus 8 MB.
readonly GOAL_SERVER_RATIO=2 GOAL_SAVER_RATIO=1 GOAL_RSS_OVER_BUFFERS_MB=8

die() { echo "wayland_bench: $*" >&2; exit 1; }
for file in "$FLITT_SS" "$POINTER_AID" "$COMMIT_STOP"; do
  [ -e "$file" ] || die "$file is missing: build $tree first"
done

cpu_ns() { cut -d' ' -f1 "/proc/$1/schedstat"; }
status_kb() { awk -v k="$2:" '$1 == k {print $2}' "/proc/$1/status"; }
now_ns() { date +%s%N; }
median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# sample SAVER_PID SERVER_PID: "saver µs/tick, server µs/tick, peak RSS MB, shared MB".
sample() {
  local saver=$1 server=$2 s0 c0 t0 s1 c1 t1
  sleep "$WARM_UP"
  s0=$(cpu_ns "$saver"); c0=$(cpu_ns "$server"); t0=$(now_ns)
  sleep "$seconds"
  s1=$(cpu_ns "$saver"); c1=$(cpu_ns "$server"); t1=$(now_ns)
  awk -v s=$((s1 - s0)) -v c=$((c1 - c0)) -v t=$((t1 - t0)) -v hz=$TICKS_PER_SECOND \
    -v hwm="$(status_kb "$saver" VmHWM)" -v shm="$(status_kb "$saver" RssShmem)" \
    'BEGIN {ticks = t / 1e9 * hz; printf "%.1f %.1f %.2f %.2f\n", s / ticks / 1e3, c / ticks / 1e3, hwm / 1024, shm / 1024}'
}

# On a headless sway with OUTPUT_RECTS: the figures, then the ms from exec to the first frame.
run_wayland() {
  # shellcheck source=../tests/wayland/lib.sh
  source "$ROOT/tests/wayland/lib.sh"
  start_sway || die "sway did not start"
  local figures stop_dir="$WL_TMP/stop"
  printf '[Config]\n' >"$INI"
  start_program /S
  poll 5 covered "${OUTPUT_NAMES[0]}" || die "the Wayland saver did not cover the screen"
  figures=$(sample "$PROGRAM_PID" "$SWAY_PID")
  stop_program
  mkdir -p "$stop_dir" && chown "$USER_ID:$USER_ID" "$stop_dir"
  EXTRA_ENV=(LD_PRELOAD="$COMMIT_STOP" FLITT_STOP_REPORT="$stop_dir/report"
             FLITT_STOP_COMMITS=$((2 * ${#OUTPUT_NAMES[@]} + 1)))
  user_command
  # The launch instant is taken in the shell that then becomes flitt_ss.
  # shellcheck disable=SC2016
  (exec "${USER_COMMAND[@]}" bash -c 'echo "${EPOCHREALTIME//[!0-9]/}" >"$1"; exec "$0" /S' \
    "$FLITT_SS" "$stop_dir/launch") &
  PROGRAM_PID=$!
  EXTRA_ENV=()
  poll 5 [ -s "$stop_dir/report" ] || die "the Wayland saver drew no first frame"
  local start_us stopped_us
  start_us=$(cat "$stop_dir/launch")
  stopped_us=$(stat -c %.6Y "$stop_dir/report")
  stopped_us=${stopped_us//[!0-9]/}
  kill -CONT "$PROGRAM_PID" 2>/dev/null || true
  stop_program
  echo "$figures $(awk -v a="$start_us" -v b="$stopped_us" 'BEGIN {printf "%.1f", (b - a) / 1e3}')"
  stop_sway
}

# On a private Xvfb of that screen: the X11 saver's figures.
run_x11() {
  local screen=$1 work fd_file xvfb display saver figures
  work=$(mktemp -d)
  fd_file=$work/display
  Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 "$screen" 3>"$fd_file" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$fd_file" ] && break; sleep 0.05; done
  display=":$(head -n1 "$fd_file")"
  mkdir -p "$work/config" "$work/runtime" && chmod 700 "$work/runtime"
  DISPLAY=$display xdotool mousemove 100 100
  env -u WAYLAND_DISPLAY DISPLAY="$display" XDG_CONFIG_HOME="$work/config" \
    XDG_RUNTIME_DIR="$work/runtime" "$FLITT_SS" /S &
  saver=$!
  figures=$(sample "$saver" "$xvfb")
  kill "$saver" "$xvfb" 2>/dev/null || true
  wait "$saver" "$xvfb" 2>/dev/null || true
  rm -rf "$work"
  echo "$figures"
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '%-22s %5s %12s %12s %10s %10s %12s\n' run round "saver" "server" "peak RSS" "shared" \
  "first frame"
for round in $(seq "$rounds"); do
  for run in $runs; do
    case $run in
      wayland-1) figures=$(OUTPUT_NAMES=(HEADLESS-1) OUTPUT_RECTS=("0 0 1920 1080")
                   LAYOUT_WIDTH=1920 LAYOUT_HEIGHT=1080 run_wayland) ;;
      wayland-2) figures=$(OUTPUT_NAMES=(HEADLESS-1 HEADLESS-2)
                   OUTPUT_RECTS=("0 0 1920 1080" "1920 0 1920 1080") LAYOUT_WIDTH=3840
                   LAYOUT_HEIGHT=1080 run_wayland) ;;
      x11-1) figures="$(run_x11 1920x1080x24) -" ;;
      x11-2) figures="$(run_x11 3840x1080x24) -" ;;
    esac
    echo "$figures" >"$work/$run.$round"
    read -r saver server rss shared first <<<"$figures"
    printf '%-22s %5d %9s µs %9s µs %7s MB %7s MB %9s ms\n' "$run" "$round" "$saver" "$server" \
      "$rss" "$shared" "$first"
  done
done

column() { for round in $(seq "$rounds"); do cut -d' ' -f"$2" "$work/$1.$round"; done | median; }
echo
echo "medians over $rounds rounds, per tick:"
for outputs in 1 2; do
  ws=$(column "wayland-$outputs" 1) wc=$(column "wayland-$outputs" 2)
  xs=$(column "x11-$outputs" 1) xc=$(column "x11-$outputs" 2)
  rss=$(column "wayland-$outputs" 3) shared=$(column "wayland-$outputs" 4)
  first=$(column "wayland-$outputs" 5)
  buffers=$(awk -v n="$outputs" 'BEGIN {printf "%.1f", n * 2 * 1920 * 1080 * 4 / 1048576}')
  awk -v n="$outputs" -v ws="$ws" -v wc="$wc" -v xs="$xs" -v xc="$xc" -v rss="$rss" \
    -v shared="$shared" -v buffers="$buffers" -v first="$first" -v gs=$GOAL_SAVER_RATIO \
    -v gc=$GOAL_SERVER_RATIO -v gr=$GOAL_RSS_OVER_BUFFERS_MB 'BEGIN {
      printf "  %d output(s): saver %.1f µs against the X11 saver'"'"'s %.1f (%.2f x, goal at most %d x)\n", n, ws, xs, ws / xs, gs
      printf "               sway %.1f µs against Xvfb'"'"'s %.1f (%.2f x, goal at most %d x)\n", wc, xc, wc / xc, gc
      printf "               peak RSS %.1f MB, %.1f MB of it shared memory; buffers %.1f MB + %.1f MB (goal at most + %d MB)\n", rss, shared, buffers, rss - buffers, gr
      printf "               exec to the first frame %.1f ms\n", first
    }'
done
