# Shared start of the benchmark scripts: strict mode, the build trees, a private display and a
# private directory for the saver's files, and the figures they all read. Source it first.
set -euo pipefail

# Awk's decimal point is '.', and ${#unit} counts characters, not bytes (µs).
export LC_ALL=C.UTF-8

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BENCH=$(basename "$0" .sh)

# die MESSAGE...: one line on stderr, named after the script, and status 1.
die() {
  echo "$BENCH: $*" >&2
  exit 1
}

# tree_dir [DIR] NAME: the build tree DIR (relative to where the script was started), or
# build/NAME, as an absolute path; ends the script when it is not there.
tree_dir() {
  local dir=${1:-$ROOT/build/$2}
  [ -d "$dir" ] || die "no build tree at $dir (build it first, or pass its path)"
  (cd "$dir" && pwd)
}

# built [PATH] RELEASE_PATH: PATH, or else RELEASE_PATH within build/release, as an absolute
# path; ends the script when nothing is there.
built() {
  local path
  path=$(realpath -m "${1:-$ROOT/build/release/$2}")
  [ -e "$path" ] || die "no $(basename "$path") at $path (build the release tree, or pass its path)"
  echo "$path"
}

# on_private_display SCREEN ARGS...: runs this script again with ARGS on a private Xvfb of
# that size (tests/with-xvfb.sh), unless this is that run.
on_private_display() {
  local screen=$1
  shift
  [ -z "${BENCH_ON_DISPLAY:-}" ] || return 0
  BENCH_ON_DISPLAY=1 exec "$ROOT/tests/with-xvfb.sh" --screen "$screen" "$0" "$@"
}

# make_work: WORK, a private directory, holds the saver's settings and runtime files; it and the
# processes the script still runs in the background go when the script ends.
make_work() {
  WORK=$(mktemp -d)
  chmod 700 "$WORK"
  export XDG_CONFIG_HOME=$WORK XDG_RUNTIME_DIR=$WORK
  trap end_work EXIT
}
end_work() {
  local pid
  for pid in $(jobs -p); do stop "$pid"; done
  rm -rf "$WORK"
}

# stop PID: ends a process the script started and waits for it.
stop() {
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

# cpu_ticks PID: the user and system CPU time the process has used, in clock ticks
# (getconf CLK_TCK a second).
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
