#!/usr/bin/env bash
# Installs what is missing, builds the release and sanitizer trees and the Windows cross build,
# and runs every test: the Windows build's under Wine.
source "$(dirname "$0")/scripts/common.sh"

install_missing_packages
build_tree "$ROOT/build/release" -DCMAKE_BUILD_TYPE=Release -DFLITT_WERROR=ON
build_tree "$ROOT/build/asan" -DCMAKE_BUILD_TYPE=Debug -DFLITT_WERROR=ON -DFLITT_SANITIZE=ON
build_tree "$ROOT/build/fuzz" --target fuzz_ini -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DFLITT_WERROR=ON -DFLITT_FUZZ=ON
say "configuring and building $ROOT/build/windows"
(cd "$ROOT" && cmake --preset windows >/dev/null && cmake --build build/windows --parallel)

jobs=$(nproc)
say "running tests (release)"
(cd "$ROOT/build/release" && ctest --output-on-failure -j "$jobs")
say "running engine and tool tests (address + undefined-behaviour sanitizers)"
(cd "$ROOT/build/asan" && ctest --output-on-failure -j "$jobs" -L 'engine|tools|ini')
say "fuzzing the settings-file reader and editor"
(cd "$ROOT/build/fuzz" && ctest --output-on-failure -L fuzz)
say "running the Windows build's tests under Wine"
(cd "$ROOT/build/windows" && ctest --output-on-failure -j "$jobs" -LE e2e)
say "running flitt_ss.scr end to end under Wine"
(cd "$ROOT/build/windows" && ctest --output-on-failure -j "$jobs" -L e2e)
