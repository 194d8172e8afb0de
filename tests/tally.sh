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
# catching PID NAME: the process is the program of that name now, not the shell that started
# it (which may catch signals of its own), and it catches SIGTERM (bit 15 of its caught set).
catching() {
  local comm key value
  { read -r comm <"/proc/$1/comm"; } 2>/dev/null && [ "$comm" = "${2:0:15}" ] || return 1
  { while read -r key value; do
      [ "$key" = SigCgt: ] && (((16#$value >> 14) & 1)) && return 0
    done <"/proc/$1/status"; } 2>/dev/null
  return 1
}
# wait_catching PID NAME: looks again and again, sleeping not at all, until it catches SIGTERM.
wait_catching() {
  local tries=0
  until catching "$1" "$2"; do ((++tries < 200000)) || return 1; done
}
# nap_ms N: waits N milliseconds (0 to 9) with no process of its own: a read with a time limit
# on a pipe of the shell's that nothing is written to.
nap_ms() {
  if [ -z "${NAP_FD:-}" ]; then
    local fifo
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    exec {NAP_FD}<>"$fifo"
    rm -f "$fifo"
  fi
  [ "$1" -eq 0 ] || read -r -t "0.00$1" -u "$NAP_FD"
}
