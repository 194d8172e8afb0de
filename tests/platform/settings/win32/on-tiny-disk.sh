#!/usr/bin/env bash
# on-tiny-disk.sh COMMAND...: runs COMMAND with FLITT_TINY_DISK naming a directory that is a
# tmpfs of one page (4096 bytes, the smallest there is) mounted for it alone; where no tmpfs
# can be mounted, without the variable.
set -euo pipefail

disk=$(mktemp -d)
trap 'rmdir "$disk"' EXIT
if mount -t tmpfs -o size=4096 tmpfs "$disk" 2>/dev/null; then
  # Lazily: Wine's server may still hold the directory for a moment after the test.
  trap 'umount -l "$disk"; rmdir "$disk"' EXIT
  export FLITT_TINY_DISK=$disk
fi
"$@"
