# Shared set-up for run.sh and test.sh: install missing Debian packages, configure and build.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

say() { printf '==> %s\n' "$*"; }

# Installs the packages of scripts/packages.txt that dpkg does not report as installed.
install_missing_packages() {
  local wanted missing=()
  wanted=$(grep -v -E '^\s*(#|$)' "$ROOT/scripts/packages.txt")
  for pkg in $wanted; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    say "all Debian packages present"
    return
  fi
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  say "installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build_tree PRESET: configures build/PRESET by its configure preset (CMakePresets.json; quick
# when nothing changed), then builds what its build preset names.
build_tree() {
  say "configuring $ROOT/build/$1"
  (cd "$ROOT" && cmake --preset "$1" >/dev/null)
  say "building $ROOT/build/$1"
  (cd "$ROOT" && cmake --build --preset "$1" --parallel)
}
