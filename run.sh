#!/usr/bin/env bash
# Installs what is missing, builds, and shows the flock: renders a picture of it.
source "$(dirname "$0")/scripts/common.sh"

install_missing_packages
build_tree "$ROOT/build/release" -DCMAKE_BUILD_TYPE=Release

out="$ROOT/out/flock.png"
mkdir -p "$(dirname "$out")"
"$ROOT/build/release/tools/flock-render" --ticks 400 --output "$out"
say "wrote a picture of the flock after 400 ticks to $out"
