# Shared by the end-to-end tests' helpers: a pass/fail tally, polling, and the program's end.
# Source it; PROGRAM_PID names the program started in the background.

passed=0
failed=0
ok() { passed=$((passed + 1)); printf 'ok   %s\n' "$*"; }
fail() { failed=$((failed + 1)); printf 'FAIL %s\n' "$*"; }
check() {  # check DESCRIPTION COMMAND...: passes when COMMAND succeeds
  local what=$1; shift
  if "$@"; then ok "$what"; else fail "$what"; fi
}
finish() {
  printf '%d passed, %d failed\n' "$passed" "$failed"
  [ "$failed" -eq 0 ]
}
# now_ms: the wall clock in milliseconds.
now_ms() { local now=${EPOCHREALTIME//[!0-9]/}; echo $((now / 1000)); }
# poll SECONDS COMMAND...: runs COMMAND until it succeeds or the time (whole seconds) is up.
poll() {
  local deadline=$(($(now_ms) + $1 * 1000)); shift
  until "$@"; do
    [ "$(now_ms)" -ge "$deadline" ] && return 1
    sleep 0.1
  done
}

PROGRAM_PID=
# wait_exit SECONDS: waits for the program to end; sets EXIT_STATUS (124 when it did not).
wait_exit() {
  local deadline=$((SECONDS + $1))
  while kill -0 "$PROGRAM_PID" 2>/dev/null; do
    if [ "$SECONDS" -ge "$deadline" ]; then EXIT_STATUS=124; return 1; fi
    sleep 0.05
  done
  wait "$PROGRAM_PID"
  EXIT_STATUS=$?
  PROGRAM_PID=
  return 0
}
program_running() { [ -n "$PROGRAM_PID" ] && kill -0 "$PROGRAM_PID" 2>/dev/null; }
# still_running SECONDS: the program is alive after that long.
still_running() { sleep "$1"; program_running; }
