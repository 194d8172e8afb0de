#!/usr/bin/env bash
# wine_tick_rate.sh [BUILD_DIR] [TICKS] [RUNS]: how steadily the Windows build's window timer
# ticks at the display frame rate, under Wine on a private Xvfb: each run prints the rate and
# the spread of the gaps between ticks. Figures only; nothing is judged.
source "$(dirname "$0")/lib.sh"

build=$(tree_dir "${1:-}" windows)
ticks=${2:-600}
runs=${3:-3}
for _ in $(seq "$runs"); do
  "$ROOT/tests/with-xvfb.sh" "$ROOT/tests/with-wine.sh" --display "$build/wine-prefix-display" \
    "$build/bench/tick_rate.exe" "$ticks"
done
