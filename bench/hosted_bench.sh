#!/usr/bin/env bash
# hosted_bench.sh [--runs N] [FLITT_SS [XPROBE]]: how quickly a saver inside a host's window
# ends on the host's signals, and what it costs while it runs.
#
# On a private 1920x1080x24 Xvfb, a host window of 1920 x 1080 (xprobe host) holds
# `flitt_ss /P <id>` N times (default 20); each run draws for a moment, then gets SIGTERM, and
# the time from the signal to the process's end is taken. One more run of 5 seconds gives the
# CPU time per second of running. FLITT_SS and XPROBE default to the release tree. Prints
# figures only: the exit status says whether the runs worked, never whether a goal was met.
source "$(dirname "$0")/lib.sh"

runs=20
if [ "${1:-}" = --runs ]; then runs=$2; shift 2; fi
FLITT_SS=$(built "${1:-}" app/flitt_ss)
XPROBE=$(built "${2:-}" tests/e2e/xprobe)
on_private_display 1920x1080x24 --runs "$runs" "$FLITT_SS" "$XPROBE"

make_work
"$XPROBE" host 0 0 1920 1080 >"$WORK/host" &
until [ -s "$WORK/host" ]; do sleep 0.05; done
id=$(head -n1 "$WORK/host")

now_ns() { date +%s%N; }
# Waits until the saver's window is inside the host's, then a moment of drawing.
start_saver() {
  "$FLITT_SS" /P "$id" &
  saver=$!
  until xwininfo -children -id "$id" | grep -q '^ *1 child'; do sleep 0.01; done
  sleep 0.2
}

latencies=()
for _ in $(seq "$runs"); do
  start_saver
  sent=$(now_ns)
  kill -TERM "$saver"
  wait "$saver"
  latencies+=($((($(now_ns) - sent) / 1000)))
done
read -r low median high < <(printf '%s\n' "${latencies[@]}" | sort -n |
  awk '{v[NR] = $1} END {print v[1], v[int((NR + 1) / 2)], v[NR]}')

start_saver
ticks_before=$(cpu_ticks "$saver")
sleep 5
ticks_after=$(cpu_ticks "$saver")
rss_kb=$(awk '/VmHWM/ {print $2}' "/proc/$saver/status")
kill -TERM "$saver"
wait "$saver"
hz=$(getconf CLK_TCK)

printf 'hosted saver, 1920 x 1080 host window, %d runs\n' "$runs"
printf '  %-36s %8.2f ms  (fastest %.2f, slowest %.2f)\n' "SIGTERM to exit, median" \
  "$(awk -v u="$median" 'BEGIN {print u / 1000}')" "$(awk -v u="$low" 'BEGIN {print u / 1000}')" \
  "$(awk -v u="$high" 'BEGIN {print u / 1000}')"
printf '  %-36s %8.2f %%   of one core\n' "CPU while running" \
  "$(awk -v t=$((ticks_after - ticks_before)) -v hz="$hz" 'BEGIN {print 100 * t / hz / 5}')"
printf '  %-36s %8.2f MB\n' "peak RSS (VmHWM)" "$(awk -v kb="$rss_kb" 'BEGIN {print kb / 1024}')"
