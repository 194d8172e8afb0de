#!/usr/bin/env bash
# The checks of deb_install.sh inside the throwaway root, in a mount namespace of their own,
# so that what is mounted here (the root's /proc and /dev/pts, the display's socket, the cache
# of fetched packages) goes when they end.
# deb_in_root.sh ROOT DEB ARCHIVES: DEB is the package's path inside ROOT, ARCHIVES the
# directory that keeps what apt fetches.
root=$1 deb=$2 archives=$3
FLITT_SS="$root/usr/bin/flitt_ss"
source "$(dirname "$0")/../e2e/lib.sh"

mount -t proc proc "$root/proc"
mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
mount --bind "$archives" "$root/var/cache/apt/archives"
# in_root COMMAND...: runs it in the root with a clean environment.
in_root() {
  chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive "$@"
}

# Only what the package depends on, not what those recommend, shows its Depends suffice.
apt_install() {
  in_root apt-get install -y -q --no-install-recommends -o Dpkg::Options::=--force-unsafe-io \
    "$deb" >"$E2E_TMP/apt.log" 2>&1
}
# installs: apt installs the package; when the root's package lists are too old for what it
# depends on, they are read again first.
installs() { apt_install || { in_root apt-get -qq update && apt_install; }; }
started=$SECONDS
check "apt-get install ./$(basename "$deb") installs it and what it depends on" installs
echo "installed in $((SECONDS - started)) s: $(grep -c '^Setting up' "$E2E_TMP/apt.log") packages"
grep -qE '^(E|W):' "$E2E_TMP/apt.log" && cat "$E2E_TMP/apt.log"
version=$(dpkg-deb -f "$root$deb" Version)
check "dpkg has flitt-ss $version installed" \
  [ "$(in_root dpkg-query -W -f '${Status} ${Version}' flitt-ss)" = "install ok installed $version" ]
libraries_found() { ! in_root ldd /usr/bin/flitt_ss | grep 'not found'; }
check "the loader finds every library flitt_ss needs" libraries_found
refusal=$(in_root XSCREENSAVER_WINDOW=junk /usr/libexec/flitt_ss/saver_flitt_ss 2>&1)
check "the locker's saver module runs the installed flitt_ss" \
  [ "$refusal" = "flitt_ss: XSCREENSAVER_WINDOW 'junk' is not a window id" ]

# The saver, as a session in the root starts it, on the display outside.
mkdir -p -m 700 "$root/run/user/0"
xdotool mousemove 200 200
chroot "$root" /usr/bin/env -i DISPLAY="$DISPLAY" HOME=/root XDG_RUNTIME_DIR=/run/user/0 \
  /usr/bin/flitt_ss /S &
PROGRAM_PID=$!
saver_shown() { visible_window "$SAVER_NAME" 10 >/dev/null; }
check "flitt_ss /S shows the saver" saver_shown
sleep 1
lit=$(lit_pixels)
check "it draws the flock ($lit lit pixels)" [ "$lit" -gt 100 ]
xdotool key space
check "a key ends it with status 0" ends_with_zero 5

# Purged, it leaves none of its files, and of its directories only those others share.
listed=$(in_root dpkg-query -L flitt-ss)
purges() { in_root dpkg --purge flitt-ss >/dev/null; }
unknown() { ! in_root dpkg-query -W flitt-ss >/dev/null 2>&1; }
check "dpkg --purge removes it" purges
check "dpkg knows it no more" unknown
left=()
for path in $listed; do
  [ -e "$root$path" ] || [ -L "$root$path" ] || continue
  [ -d "$root$path" ] && in_root dpkg-query -S "$path" >/dev/null 2>&1 && continue
  left+=("$path")
done
check "none of its files is left, nor a directory of its own (${left[*]:-none})" [ ${#left[@]} -eq 0 ]
strays=$(find "$root" \( -path "$root/proc" -o -path "$root/tmp" -o -path "$root/run" -o -path "$root/var/cache/apt" \) \
  -prune -o -iname '*flitt*' -print)
check "nothing named after it is left in the root (${strays:-nothing})" [ -z "$strays" ]
finish
