#!/usr/bin/env bash
# ontop_bench.sh [--seconds N] [FLITT_SS [XPROBE]]: what staying on top costs the saver while
# another window raises itself without end.
#
# On a private 1024x768x24 Xvfb, runs `flitt_ss /S` for N seconds (default 5) alone, then for
# N seconds with a window beside it that raises itself every half millisecond (xprobe cover
# raiser), and prints the share of one core the saver used in each. FLITT_SS and XPROBE
# default to the release tree. Prints figures only: the exit status says whether the runs
# worked, never whether a goal was met.
source "$(dirname "$0")/lib.sh"

seconds=5
if [ "${1:-}" = --seconds ]; then seconds=$2; shift 2; fi
FLITT_SS=$(built "${1:-}" app/flitt_ss)
XPROBE=$(built "${2:-}" tests/e2e/xprobe)
on_private_display 1024x768x24 --seconds "$seconds" "$FLITT_SS" "$XPROBE"

make_work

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
  until xdotool search --onlyvisible --name '^Dorevo Dovedi Virov$' >/dev/null 2>&1; do sleep 0.05; done
  sleep 0.5
}

start_saver
alone=$(saver_percent)
stop "$saver"

start_saver
"$XPROBE" cover raiser >"$WORK/cover" &
raiser=$!
until [ -s "$WORK/cover" ]; do sleep 0.05; done
sleep 0.5
raised=$(saver_percent)
stop "$raiser"
stop "$saver"

printf 'saver on a 1024 x 768 screen, %d s each\n' "$seconds"
printf '  %-44s %6s %% of one core\n' "alone" "$alone"
printf '  %-44s %6s %% of one core\n' "with a window raising itself without end" "$raised"
