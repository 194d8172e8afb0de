#!/usr/bin/env bash
# Windows destroyed by another client, as a stray tool or a session manager may: each counts
# as closed by its own means. The saver's ends the run, the dialog's ends the program saving
# nothing, the About box and the test run are gone and come back when asked for again, and the
# saver's window in a host's ends it as the host's end does. Never an X error on the way.
source "$(dirname "$0")/lib.sh"

# no_errors: the program said nothing of its own (a sanitizer's report at the end is not its).
no_errors() { ! grep '^flitt_ss: ' "$E2E_TMP/stderr"; }
start_quiet() {  # start_quiet ARGS...: start_program, standard error kept
  HOME="$PROGRAM_HOME" "$FLITT_SS" "$@" 2>"$E2E_TMP/stderr" &
  PROGRAM_PID=$!
}

# The saver's window.
xdotool mousemove 200 200
start_quiet /S
SAVER=$(visible_window "$SAVER_NAME" 5)
"$XPROBE" destroy "$SAVER"
check "the saver's window destroyed: it ends with status 0" ends_with_zero 5
check "and says nothing" no_errors
check "the pointer is shown again" bash -c "! '$XPROBE' cursor-hidden"

# The dialog's window, with a value typed: nothing is saved.
rm -f "$INI"
xdotool mousemove 20 20
start_quiet
DIALOG=$(visible_window Configuration 5)
xdotool key End BackSpace BackSpace type 99
"$XPROBE" destroy "$DIALOG"
check "the dialog's window destroyed: it ends with status 0" ends_with_zero 5
check "saving nothing" [ ! -e "$INI" ]
check "and saying nothing" no_errors

# The About box and the test run: gone, the dialog goes on, and each comes back.
start_quiet
DIALOG=$(visible_window Configuration 5)
# Each line: the dialog's button | the name of the window it shows.
SHOWN_BY=("ABOUT_BUTTON|$ABOUT_TITLE" "TEST_BUTTON|$TEST_RUN_NAME")
for line in "${SHOWN_BY[@]}"; do
  IFS='|' read -r button name <<<"$line"
  for round in 1 2; do
    click_in "$DIALOG" "${!button}"
    shown=$(visible_window "$name" 3)
    check "'$name' shows ($round)" [ -n "$shown" ]
    "$XPROBE" destroy "$shown"
    check "'$name' destroyed ($round): it is gone" window_hidden "$name" 3
    check "the pointer is shown ($round)" poll 3 bash -c "! '$XPROBE' cursor-hidden"
    check "and the dialog goes on" visible_window Configuration 1
  done
done
click_in "$DIALOG" "$TEST_BUTTON"
visible_window "$TEST_RUN_NAME" 3 >/dev/null
xdotool sleep 0.3 key space
check "a test run after them ends on a key" window_hidden "$TEST_RUN_NAME" 3
click_in "$DIALOG" "$CANCEL_BUTTON"
check "Cancel then ends the program with status 0" ends_with_zero 5
check "having said nothing" no_errors

# The saver's window inside a host's, destroyed alone: it ends as when the host goes.
start_host 100 80 200 150
start_quiet /P "$HOST_ID"
ours() { xwininfo -children -id "$HOST_ID" | awk '/^ +0x/ {print $1; exit}'; }
poll 5 [ -n "$(ours)" ]
"$XPROBE" destroy "$(ours)"
check "the hosted window destroyed: it ends with status 0" ends_with_zero 5
check "and says nothing" no_errors
check "the host lives on" kill -0 "$HOST_PID"
finish
