#!/usr/bin/env bash
# with-xvfb.sh [--screen WxHxD] COMMAND...: runs COMMAND on a private Xvfb display of its own
# (DISPLAY names it, XVFB_PID is the server process).
set -euo pipefail

screen=1024x768x24
if [ "${1:-}" = "--screen" ]; then
  screen=$2
  shift 2
fi

fdfile=$(mktemp)
trap 'rm -f "$fdfile"' EXIT
# -displayfd picks a free display number, so parallel tests never share a server.
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 "$screen" 3>"$fdfile" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -f "$fdfile"' EXIT
for _ in $(seq 100); do
  [ -s "$fdfile" ] && break
  sleep 0.05
done
[ -s "$fdfile" ] || { echo "with-xvfb: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$fdfile")" XVFB_PID=$xvfb
"$@"
