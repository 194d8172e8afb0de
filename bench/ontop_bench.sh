#!/usr/bin/env bash
# ontop_bench.sh [--seconds N] [FLITT_SS [XPROBE]]: what staying on top costs the saver while
# another window raises itself without end.
#
# On a private 1024x768x24 Xvfb, runs `flitt_ss /S` for N seconds (default 5) alone, then for
# N seconds with a window beside it that raises itself every half millisecond (xprobe cover
# raiser), and prints the share of one core the saver used in each. FLITT_SS and XPROBE
# default to the release tree. Prints figures only: the exit status says whether the runs
# worked, never whether a goal was met.
set -euo pipefail
export LC_ALL=C.UTF-8

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=5
if [ "${1:-}" = --seconds ]; then seconds=$2; shift 2; fi
FLITT_SS=${1:-$ROOT/build/release/app/flitt_ss}
XPROBE=${2:-$ROOT/build/release/tests/e2e/xprobe}
if [ ! -x "$FLITT_SS" ] || [ ! -x "$XPROBE" ]; then
  echo "ontop_bench: build the release tree first" >&2
  exit 1
fi

if [ -z "${ONTOP_BENCH_DISPLAY:-}" ]; then
  ONTOP_BENCH_DISPLAY=1 exec "$ROOT/tests/with-xvfb.sh" --screen 1024x768x24 "$0" \
    --seconds "$seconds" "$FLITT_SS" "$XPROBE"
fi

work=$(mktemp -d)
export XDG_CONFIG_HOME=$work XDG_RUNTIME_DIR=$work
chmod 700 "$work"
saver=
raiser=
trap 'for pid in $saver $raiser; do kill "$pid" 2>/dev/null || true; done; rm -rf "$work"' EXIT

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# saver_percent: the share of one core the saver uses over the next N seconds.
saver_percent() {
  local before after
  before=$(cpu_ticks "$saver")
  sleep "$seconds"
  after=$(cpu_ticks "$saver")
  awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s="$seconds" \
    'BEGIN {printf "%.1f", 100 * t / hz / s}'
}
# Starts the saver away from the screen's edge strip and waits for its window.
start_saver() {
  xdotool mousemove 200 200
  "$FLITT_SS" /S &
  saver=$!
  until xdotool search --onlyvisible --name '^ScrnFrm$' >/dev/null 2>&1; do sleep 0.05; done
  sleep 0.5
}
stop() {
  kill "$1" 2>/dev/null
  wait "$1" 2>/dev/null || true
}

start_saver
alone=$(saver_percent)
stop "$saver"

start_saver
"$XPROBE" cover raiser >"$work/cover" &
raiser=$!
until [ -s "$work/cover" ]; do sleep 0.05; done
sleep 0.5
raised=$(saver_percent)
stop "$raiser"
stop "$saver"
saver=
raiser=

printf 'saver on a 1024 x 768 screen, %d s each\n' "$seconds"
printf '  %-44s %6s %% of one core\n' "alone" "$alone"
printf '  %-44s %6s %% of one core\n' "with a window raising itself without end" "$raised"
