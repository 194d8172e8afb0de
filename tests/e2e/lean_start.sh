#!/usr/bin/env bash
# What a run reads as it starts: the saver reads no compose table for typed text and no cursor
# theme (its only cursor is the invisible one); the dialog, which takes text, still reads its
# compose table. Both still end on a key.
source "$(dirname "$0")/lib.sh"

READS="$E2E_TMP/reads"

# trace_start WINDOW ARGS...: runs the program under strace until WINDOW shows, then ends it
# with Escape (the saver's key, the dialog's Cancel); READS lists the files it opened and read.
# LeakSanitizer cannot work under ptrace, so a sanitized program's leaks are left to the other
# scripts.
trace_start() {
  local window=$1
  shift
  xdotool mousemove 100 100
  ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 \
    strace -f -y -e trace=openat,read -o "$READS" "$FLITT_SS" "$@" &
  PROGRAM_PID=$!  # lib.sh's wait_exit and stop_program act on it
  EXIT_STATUS=
  if visible_window "$window" 10 >/dev/null; then
    sleep 0.3
    xdotool key Escape
  fi
  wait_exit 10 || stop_program
}
# read_from PATTERN: the lines of READS that read from a file whose path matches PATTERN.
read_from() { grep -E "^[0-9]+ +read\([0-9]+<[^>]*($1)" "$READS"; }
opened() { grep -E "openat\(.*\"[^\"]*($1)" "$READS"; }

trace_start "$SAVER_NAME" /S
check "the saver started and a key ended it with status 0" [ "$EXIT_STATUS" = 0 ]
check "the saver reads nothing from a compose table" [ -z "$(read_from '/Compose')" ]
check "the saver opens no cursor theme" [ -z "$(opened 'icons|cursors|index\.theme')" ]

trace_start Configuration
check "the dialog started and Escape closed it with status 0" [ "$EXIT_STATUS" = 0 ]
check "the dialog, which takes text, reads its compose table" [ -n "$(read_from '/Compose')" ]
finish
