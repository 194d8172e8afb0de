#!/usr/bin/env bash
# The Debian package as a user gets it: installed with apt into a fresh minimal Debian root of
# this machine's release, which fetches only what the package depends on; there flitt_ss /S
# draws on this display and ends on a key, and dpkg --purge takes away every file it brought.
# deb_install.sh DEB CACHE_DIR WORK_DIR, as root, on with-xvfb.sh's display. The fresh root is
# made once per release and architecture (debootstrap, from the machine's own mirror) and kept
# in CACHE_DIR as a tarball, with the packages apt fetches into it; later runs unpack it.
set -euo pipefail
deb=$1 cache=$2 work=$3
export PATH="$PATH:/usr/sbin:/sbin"
here=$(cd "$(dirname "$0")" && pwd)

if [ "$(id -u)" -ne 0 ]; then
  echo "deb_install: needs root, for debootstrap and chroot: skipped"
  exit 77
fi
# shellcheck source=/dev/null
suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
arch=$(dpkg --print-architecture)
tarball="$cache/debian-root-$suite-$arch.tar"
archives="$cache/debian-packages-$suite-$arch"
mkdir -p "$cache" "$archives/partial" "$work"

# mirror: the first Debian mirror apt is set up with for this suite (deb822 .sources files,
# then one-line .list files), else Debian's own.
mirror() {
  local found
  found=$(awk -v suite="$suite" '
    /^[ \t]*$/ { if (deb && has_suite && uri) { print uri; exit } deb = has_suite = 0; uri = ""; next }
    /^Types:/ { for (i = 2; i <= NF; i++) if ($i == "deb") deb = 1 }
    /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == suite) has_suite = 1 }
    /^URIs:/ { uri = $2 }
    END { if (deb && has_suite && uri) print uri }' /etc/apt/sources.list.d/*.sources 2>/dev/null |
    head -n1)
  [ -n "$found" ] || found=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
    sed -E 's/\[[^]]*\]//' | awk -v suite="$suite" '$1 == "deb" && $3 == suite {print $2; exit}')
  echo "${found:-http://deb.debian.org/debian}"
}

# make_root: debootstraps the minimal root, reads its package lists once and packs it up.
# What debootstrap mounts in the root is mounted in a namespace of its own, so that a run
# cut short leaves nothing mounted in what it leaves behind.
make_root() {
  local fresh
  fresh=$(mktemp -d "$cache/root.XXXXXX")
  echo "making a minimal $suite root from $(mirror), once"
  unshare --mount --propagation private \
    debootstrap --variant=minbase --arch="$arch" "$suite" "$fresh/root" "$(mirror)" \
    >"$fresh/log" || { cat "$fresh/log"; rm -rf --one-file-system "$fresh"; return 1; }
  chroot "$fresh/root" apt-get -qq update
  chroot "$fresh/root" apt-get clean
  tar -C "$fresh/root" -cf "$fresh/root.tar" .
  mv "$fresh/root.tar" "$tarball"
  rm -rf --one-file-system "$fresh"
}
# remove_stale DIR MINUTES: removes the roots in DIR that runs cut short left behind.
remove_stale() {
  find "$1" -maxdepth 1 -name 'root.*' -mmin "+$2" -exec rm -rf --one-file-system {} +
}

started=$SECONDS
# One run at a time makes the root; the others wait for it. Whatever a maker left is stale.
exec 9>"$cache/.lock"
flock 9
if [ ! -f "$tarball" ]; then
  remove_stale "$cache" 0
  make_root
fi
flock -u 9
echo "fresh root ready after $((SECONDS - started)) s"

# The throwaway root, removed from outside the mount namespace its checks ran in, where the
# directories bound into it are not mounted. Roots older than any run are stale.
remove_stale "$work" 60
root=$(mktemp -d "$work/root.XXXXXX")
trap 'rm -rf --one-file-system "$root"' EXIT
tar -C "$root" -xf "$tarball"
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/"
unshare --mount --propagation private "$here/deb_in_root.sh" "$root" "/tmp/$(basename "$deb")" \
  "$archives"
