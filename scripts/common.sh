# Shared set-up for run.sh and test.sh: install missing Debian packages, configure and build.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

say() { printf '==> %s\n' "$*"; }

# The files apt and dpkg lock while they work, and how long the scripts wait for them, in
# seconds: an unattended upgrade may hold them for minutes.
PACKAGE_LOCKS=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock
               /var/cache/apt/archives/lock)
PACKAGE_LOCK_WAIT=600

# package_installed NAME: true when dpkg has the package unpacked and configured, which includes
# one that only waits for triggers (its own or another package's, as while apt is busy), whatever
# is selected for it (install, hold, deinstall); false for a broken one (reinstreq).
package_installed() {
  local status
  status=$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null) || return 1
  case $status in
    *" ok installed" | *" ok triggers-pending" | *" ok triggers-awaited") return 0 ;;
    *) return 1 ;;
  esac
}

# package_lock_holder: the process that holds a lock on one of PACKAGE_LOCKS, as /proc/locks
# names it (device and inode), or nothing.
package_lock_holder() {
  local file major minor inode
  for file in "${PACKAGE_LOCKS[@]}"; do
    read -r major minor inode < <(stat -c '%Hd %Ld %i' "$file" 2>/dev/null) || continue
    awk -v id="$(printf '%02x:%02x:%s' "$major" "$minor" "$inode")" \
      '$(NF - 2) == id { print $(NF - 3); found = 1; exit } END { exit !found }' /proc/locks &&
      return
  done
  return 0
}

# wait_for_package_locks: returns once apt and dpkg are not busy, or PACKAGE_LOCK_WAIT seconds
# later; says so when it waits. apt-get itself waits for dpkg's locks (DPkg::Lock::Timeout) but
# not for the package lists' lock, which apt-get update takes.
wait_for_package_locks() {
  local holder waited=0
  holder=$(package_lock_holder)
  [ -n "$holder" ] || return 0
  say "apt or dpkg is busy (process $holder, $(cat "/proc/$holder/comm" 2>/dev/null || echo gone)):" \
    "waiting up to $PACKAGE_LOCK_WAIT s for it to finish"
  while [ -n "$(package_lock_holder)" ] && [ "$waited" -lt $((PACKAGE_LOCK_WAIT * 2)) ]; do
    sleep 0.5
    waited=$((waited + 1))
  done
}

# Installs the packages of scripts/packages.txt that dpkg does not report as installed.
install_missing_packages() {
  local wanted missing=()
  wanted=$(grep -v -E '^\s*(#|$)' "$ROOT/scripts/packages.txt")
  for pkg in $wanted; do
    package_installed "$pkg" || missing+=("$pkg")
  done
  if [ ${#missing[@]} -eq 0 ]; then
    say "all Debian packages present"
    return
  fi
  local sudo=() wait=(-o "DPkg::Lock::Timeout=$PACKAGE_LOCK_WAIT")
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  say "installing: ${missing[*]}"
  wait_for_package_locks
  "${sudo[@]}" apt-get "${wait[@]}" update -qq
  wait_for_package_locks
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "${wait[@]}" install -y -qq \
    --no-install-recommends "${missing[@]}"
}

# build_tree PRESET: configures build/PRESET by its configure preset (CMakePresets.json; quick
# when nothing changed), then builds what its build preset names.
build_tree() {
  say "configuring $ROOT/build/$1"
  (cd "$ROOT" && cmake --preset "$1" >/dev/null)
  say "building $ROOT/build/$1"
  (cd "$ROOT" && cmake --build --preset "$1" --parallel)
}
