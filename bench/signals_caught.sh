#!/usr/bin/env bash
# signals_caught.sh [--runs N] [FLITT_SS]: how long after exec the program catches SIGTERM,
# SIGINT and SIGHUP, which a signal before then ends by its default action.
#
# On a private 640x480x24 Xvfb, starts `flitt_ss /S` N times (default 50) and takes the time
# from the moment the process is the program (its name in /proc/PID/comm) to the moment it
# catches SIGTERM (SigCgt in /proc/PID/status), as a shell loop that sleeps not at all sees
# them, so each figure includes up to one round of that loop; then SIGTERM ends the run.
# FLITT_SS defaults to the release tree. Prints min / median / max in milliseconds.
source "$(dirname "$0")/lib.sh"

runs=50
if [ "${1:-}" = --runs ]; then runs=$2; shift 2; fi
FLITT_SS=$(built "${1:-}" app/flitt_ss)
on_private_display 640x480x24 --runs "$runs" "$FLITT_SS"
make_work
comm=$(basename "$FLITT_SS" | cut -c1-15)

# is_program PID: the process runs the program now, not the shell that started it.
is_program() {
  local name
  { read -r name <"/proc/$1/comm"; } 2>/dev/null && [ "$name" = "$comm" ]
}
# catching PID: the process catches SIGTERM (bit 15 of SigCgt).
catching() {
  local key value
  { while read -r key value; do
      [ "$key" = SigCgt: ] && (((16#$value >> 14) & 1)) && return 0
    done <"/proc/$1/status"; } 2>/dev/null
  return 1
}

figures=()
for _ in $(seq "$runs"); do
  "$FLITT_SS" /S &
  pid=$!
  until is_program "$pid"; do :; done
  exec_at=$EPOCHREALTIME
  until catching "$pid"; do :; done
  caught_at=$EPOCHREALTIME
  stop "$pid"
  figures+=("$(awk -v a="$exec_at" -v b="$caught_at" 'BEGIN {printf "%.3f", (b - a) * 1000}')")
done
printf '%s\n' "${figures[@]}" | sort -n | awk -v runs="$runs" '{v[NR] = $1} END {
  printf "exec to signals caught (%d runs): min %.2f ms, median %.2f ms, max %.2f ms\n",
    runs, v[1], v[int((NR + 1) / 2)], v[NR]}'
