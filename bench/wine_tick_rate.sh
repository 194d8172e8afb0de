#!/usr/bin/env bash
# wine_tick_rate.sh [BUILD_DIR] [TICKS] [RUNS]: how steadily the Windows build's window timer
# ticks at the display frame rate, under Wine on a private Xvfb: each run prints the rate and
# the spread of the gaps between ticks. Figures only; nothing is judged.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/windows}" && pwd)
ticks=${2:-600}
runs=${3:-3}
for _ in $(seq "$runs"); do
  "$root/tests/with-xvfb.sh" "$root/tests/with-wine.sh" --display "$build/wine-prefix-display" \
    "$build/bench/tick_rate.exe" "$ticks"
done
