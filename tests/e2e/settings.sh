#!/usr/bin/env bash
# The settings file as users keep it: read-only, a FIFO in its place, a symbolic link, a
# byte-order mark; the program run as an ordinary user where permissions matter.
source "$(dirname "$0")/lib.sh"

NOBODY=65534
MESSAGE_BOX=flitt_ss

# A configuration and runtime directory of the ordinary user's own, reachable through E2E_TMP.
chmod 755 "$E2E_TMP"
USER_HOME="$E2E_TMP/user"
mkdir -p "$USER_HOME/config" "$USER_HOME/runtime"
chmod 700 "$USER_HOME/runtime"
chown -R "$NOBODY:$NOBODY" "$USER_HOME"
USER_INI="$USER_HOME/config/FLITT_SS.INI"

# start_as_user: runs flitt_ss in the background as the ordinary user, with its own directories.
start_as_user() {
  HOME="$USER_HOME" XDG_CONFIG_HOME="$USER_HOME/config" XDG_RUNTIME_DIR="$USER_HOME/runtime" \
    setpriv --reuid=$NOBODY --regid=$NOBODY --clear-groups "$FLITT_SS" &
  PROGRAM_PID=$!
}
# open_dialog [COMMAND]: starts the program (with COMMAND, start_program by default) and waits
# for its dialog; a program that shows none is stopped, so that it holds no lock.
open_dialog() {
  xdotool mousemove 20 20
  "${1:-start_program}"
  DIALOG=$(visible_window Configuration 5)
  [ -n "$DIALOG" ] || { stop_program; return 1; }
}
same_file() { cmp -s "$1" "$2"; }
file_is_defaults() { [ "$(cat "$INI")" = $'[Config]\nFlitts=30\nSize=12\nWasps=2' ]; }
# ok_shows_the_message: OK brings up the message box, which Enter takes away again, and the
# dialog stays.
ok_shows_the_message() {
  click_in "$DIALOG" "$OK_BUTTON"
  visible_window "$MESSAGE_BOX" 3 >/dev/null || return 1
  program_running || return 1
  xdotool key Return
  window_hidden "$MESSAGE_BOX" 3 && visible_window Configuration 1 >/dev/null
}

# A file the user made read-only is not replaced, though the directory would allow it. The
# dialog shows 500 flitts as 120, so a save would change the file.
printf '[Config]\nFlitts=500\nSize=8\nWasps=3\n' >"$USER_INI"
chown "$NOBODY:$NOBODY" "$USER_INI"
chmod 444 "$USER_INI"
cp -p "$USER_INI" "$E2E_TMP/expected"
check "the dialog opens for the ordinary user" open_dialog start_as_user
check "OK on a read-only file shows the message, the dialog stays" ok_shows_the_message
check "the read-only file is unchanged" same_file "$USER_INI" "$E2E_TMP/expected"
check "it is still read-only" [ "$(stat -c %a "$USER_INI")" = 444 ]
check "nothing else is left in the directory" [ "$(ls -A "$USER_HOME/config")" = FLITT_SS.INI ]
chmod 644 "$USER_INI"
xdotool key Return
check "once writable, Enter saves and ends the program" ends_with_zero 3
check "and the values shown are saved" \
  [ "$(cat "$USER_INI")" = $'[Config]\nFlitts=120\nSize=8\nWasps=3' ]

# A FIFO where the file should be: no waiting, the defaults, and a message on OK.
rm -f "$INI"
mkfifo "$INI"
check "with a FIFO as the file the dialog opens" open_dialog
check "OK with a FIFO as the file shows the message, the dialog stays" ok_shows_the_message
check "the FIFO is left as it was" [ -p "$INI" ]
rm -f "$INI"
click_in "$DIALOG" "$OK_BUTTON"
check "with the FIFO gone, OK ends the program" ends_with_zero 3
check "and saves the defaults the dialog showed" file_is_defaults
mkfifo "$INI.fifo"
rm -f "$INI"
ln -s "$INI.fifo" "$INI"
check "a link to a FIFO opens the dialog too" open_dialog
xdotool key Escape
check "and the program ends again" ends_with_zero 3
check "a later start is not locked out" open_dialog
xdotool key Escape
check "and ends" ends_with_zero 3
rm -f "$INI" "$INI.fifo"

# A symbolic link into a dotfiles directory stays a link; the file it leads to is saved.
mkdir -p "$E2E_TMP/dotfiles"
printf '; mine\n[Config]\nFlitts=500\nSize=8\nWasps=3\n' >"$E2E_TMP/dotfiles/flitt.ini"
ln -s ../dotfiles/flitt.ini "$INI"
open_dialog
xdotool key Return
check "Enter through a link ends the program" ends_with_zero 3
check "the link is still a link" [ "$(readlink "$INI")" = ../dotfiles/flitt.ini ]
check "the values shown went into the file it leads to" \
  [ "$(cat "$E2E_TMP/dotfiles/flitt.ini")" = $'; mine\n[Config]\nFlitts=120\nSize=8\nWasps=3' ]
check "nothing is left beside it" [ "$(ls -A "$E2E_TMP/dotfiles")" = flitt.ini ]
rm -f "$INI"

# A byte-order mark does not hide [Config]: the values show and OK keeps the one section.
printf '\xEF\xBB\xBF[Config]\r\nFlitts=45\r\nSize=8\r\nWasps=3\r\n' >"$INI"
cp "$INI" "$E2E_TMP/expected"
open_dialog
click_in "$DIALOG" "$OK_BUTTON"
check "OK on a file with a byte-order mark ends the program" ends_with_zero 3
check "the file is as it was: the values were shown, the mark kept" \
  same_file "$INI" "$E2E_TMP/expected"
finish
