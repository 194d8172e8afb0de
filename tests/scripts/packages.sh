#!/usr/bin/env bash
# install_missing_packages (scripts/common.sh) against a fake dpkg-query and apt-get: which of
# dpkg's states count as installed, and the wait while apt or dpkg holds its lock.
set -uo pipefail

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
passed=0
failed=0
check() {  # check DESCRIPTION COMMAND...: passes when COMMAND succeeds
  local what=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
    printf 'ok   %s\n' "$what"
  else
    failed=$((failed + 1))
    printf 'FAIL %s\n' "$what"
  fi
}

# A copy of the scripts, so the list of packages is the test's own.
mkdir -p "$tmp/root/scripts" "$tmp/bin"
cp "$(dirname "$0")/../../scripts/common.sh" "$tmp/root/scripts/"
# dpkg-query -W -f=... NAME: the status the table $tmp/states gives NAME, as dpkg prints it.
cat >"$tmp/bin/dpkg-query" <<'FAKE'
#!/usr/bin/env bash
status=$(awk -v name="${!#}" '$1 == name { sub(/^[^ ]+ /, ""); print; exit }' "$FAKE_DIR/states")
[ -n "$status" ] || { echo "dpkg-query: no packages found matching ${!#}" >&2; exit 1; }
printf '%s' "$status"
FAKE
# apt-get ARGS...: logs its arguments and whether the lock was free when it was called.
cat >"$tmp/bin/apt-get" <<'FAKE'
#!/usr/bin/env bash
lock=free
flock -n "$FAKE_DIR/lock" true || lock=held
echo "$lock $*" >>"$FAKE_DIR/apt-get.log"
FAKE
printf '#!/bin/sh\nexec "$@"\n' >"$tmp/bin/sudo"
chmod +x "$tmp/bin/"*
touch "$tmp/lock"

# install PACKAGE...: runs install_missing_packages for a list of those packages; OUT is what
# it printed, and $tmp/apt-get.log what apt-get was asked.
install() {
  printf '%s\n' "# the test's packages" "$@" >"$tmp/root/scripts/packages.txt"
  rm -f "$tmp/apt-get.log"
  OUT=$(FAKE_DIR=$tmp PATH="$tmp/bin:$PATH" bash -c \
    'source "$1/scripts/common.sh"; PACKAGE_LOCKS=("$2/no-such-lock" "$2/lock")
     install_missing_packages' _ "$tmp/root" "$tmp" 2>&1)
}
apt_calls() { [ -f "$tmp/apt-get.log" ] && cat "$tmp/apt-get.log"; }

# Each state with whether it counts as installed.
cat >"$tmp/states" <<'STATES'
p-installed install ok installed
p-triggers-pending install ok triggers-pending
p-triggers-awaited install ok triggers-awaited
p-held hold ok installed
p-to-remove deinstall ok installed
p-half-configured install ok half-configured
p-unpacked install ok unpacked
p-half-installed install ok half-installed
p-config-files deinstall ok config-files
p-not-installed unknown ok not-installed
p-reinstreq install reinstreq half-installed
STATES
present=(p-installed p-triggers-pending p-triggers-awaited p-held p-to-remove)
missing=(p-half-configured p-unpacked p-half-installed p-config-files p-not-installed
         p-reinstreq p-unknown)

install "${present[@]}"
check "configured packages, triggers pending or awaited among them, count as installed" \
  [ "$OUT" = "==> all Debian packages present" ]
check "  and nothing is asked of apt-get" [ -z "$(apt_calls)" ]

install "${present[@]}" "${missing[@]}"
timeout="-o DPkg::Lock::Timeout=600"
check "the packages that are not configured, or unknown, are installed: update, then install" \
  [ "$(apt_calls)" = "free $timeout update -qq
free $timeout install -y -qq --no-install-recommends ${missing[*]}" ]
check "  without a wait when nothing holds the lock" [ "${OUT/busy/}" = "$OUT" ]

flock "$tmp/lock" sleep 1.5 &
holder=$!
until grep -q "FLOCK .* $holder " /proc/locks; do sleep 0.05; done
install p-installed p-unpacked
check "with the lock held, a line says who holds it and that the scripts wait" \
  grep -q "^==> apt or dpkg is busy (process $holder, flock): waiting up to 600 s" <<<"$OUT"
check "  and apt-get runs once it is free, and waits for dpkg's lock itself too" \
  [ "$(apt_calls)" = "free $timeout update -qq
free $timeout install -y -qq --no-install-recommends p-unpacked" ]
wait "$holder"

printf '%d passed, %d failed\n' "$passed" "$failed"
[ "$failed" -eq 0 ]
