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

# build_tree DIR [--target NAME] [cmake args...]: configures DIR with Ninja (quick when
# nothing changed), then builds it, or only target NAME and what it needs.
build_tree() {
  local dir=$1; shift
  local target=()
  if [ "${1:-}" = --target ]; then
    target=(--target "$2"); shift 2
  fi
  say "configuring $dir"
  cmake -S "$ROOT" -B "$dir" -G Ninja "$@" >/dev/null
  say "building $dir"
  cmake --build "$dir" --parallel "${target[@]}"
}
