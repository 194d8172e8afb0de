#!/usr/bin/env bash
# Installs what is missing, builds the release, sanitizer and fuzzing trees and the Windows cross
# build, and runs every test: the Windows build's under Wine. The trees and what runs in each
# are the presets of CMakePresets.json.
source "$(dirname "$0")/scripts/common.sh"

install_missing_packages
for tree in release asan fuzz windows; do
  build_tree "$tree"
done

# run_tests PRESET MESSAGE [CTEST ARGS...]
run_tests() {
  local preset=$1 message=$2
  shift 2
  say "$message"
  (cd "$ROOT" && ctest --preset "$preset" "$@")
}
jobs=$(nproc)
run_tests release "running tests (release)" -j "$jobs"
run_tests asan "running tests (address + undefined-behaviour sanitizers; end to end without openbox)" \
  -j "$jobs"
run_tests fuzz "fuzzing the settings-file reader and editor"
run_tests windows "running the Windows build's tests under Wine" -j "$jobs"
run_tests windows-e2e "running flitt_ss.scr end to end under Wine" -j "$jobs"
