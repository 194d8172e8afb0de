#!/usr/bin/env bash
# The dialog and the About box from the keyboard, and what the mouse buttons press: the text
# selected as the dialog opens, keys only for the window holding the focus, Test by Space and
# by Enter, the About box's focus on every showing, and only the left button pressing buttons.
source "$(dirname "$0")/lib.sh"

# A spot of the About box's notice, as an offset from the box's top-left corner.
ABOUT_MEMO="100 200"

open_dialog() {
  xdotool mousemove 20 20
  start_program
  DIALOG=$(visible_window Configuration 5)
  [ -n "$DIALOG" ] && has_focus "$DIALOG"
}
file_is() { [ "$(cat "$INI" 2>/dev/null)" = "$1" ]; }
# stays_hidden NAME: no window of that name is shown a moment later.
stays_hidden() { sleep 0.5; no_visible_window "$1"; }
open_about() {
  click_in "$DIALOG" "$ABOUT_BUTTON_EDGE"
  ABOUT=$(visible_window "$ABOUT_TITLE" 3)
  [ -n "$ABOUT" ] && has_focus "$ABOUT"
}
saved='[Config]\nFlitts=%s\nSize=12\nWasps=2'

# The first edit's text is selected as the dialog opens, so typing replaces it.
printf '[Config]\nFlitts=30\nSize=12\nWasps=2\n' >"$INI"
open_dialog
xdotool type 50
xdotool key Return
check "typing as the dialog opens replaces the first edit's text" ends_with_zero 3
check "and the typed value is saved" file_is "$(printf "$saved" 50)"

# Escape in the About box does nothing, wherever the pointer is and however the box got the
# focus (by the click that opened it, or moved there by the window system while the pointer
# rests on the dialog); the edits keep what the user typed.
for way in click windowfocus; do
  printf '[Config]\nFlitts=30\nSize=12\nWasps=2\n' >"$INI"
  open_dialog
  xdotool type 77
  open_about
  if [ "$way" = windowfocus ]; then
    click_in "$DIALOG" "$ABOUT_BUTTON_EDGE"  # the dialog active again, the box left open
    has_focus "$DIALOG"
    xdotool windowfocus "$ABOUT"
    has_focus "$ABOUT"
  fi
  xdotool key Escape
  check "$way: Escape in the About box keeps the program" still_running 0.5
  check "$way: and the box" visible_window "$ABOUT_TITLE" 0
  xdotool key Return
  check "$way: Enter there hides the box" window_hidden "$ABOUT_TITLE" 3
  has_focus "$DIALOG"
  click_in "$DIALOG" "$OK_BUTTON"
  check "$way: OK then ends the program" ends_with_zero 3
  check "$way: and saves what was typed before" file_is "$(printf "$saved" 77)"
  stop_program
done

# OK has the About box's focus on every showing, even after the notice had it.
open_dialog
open_about
click_in "$ABOUT" "$ABOUT_MEMO"
xdotool key Return
check "Enter in the notice leaves the box open" stays_shown "$ABOUT_TITLE"
click_in "$ABOUT" "$ABOUT_OK_BUTTON"
check "its OK button hides it" window_hidden "$ABOUT_TITLE" 3
open_about
xdotool key Return
check "shown again, Enter hides it: OK has the focus" window_hidden "$ABOUT_TITLE" 3
xdotool key Escape
check "Escape in the dialog ends the program" ends_with_zero 3

# Test from the keyboard: Space presses it on release, Enter on press, and the release of
# the key that opened the saver does not end it; a key pressed in the saver does.
open_dialog
xdotool key Tab Tab Tab Tab  # number, size, OK, Cancel, Test
xdotool keydown space
check "Space held on Test does not yet run the saver" stays_hidden "$TEST_RUN_NAME"
xdotool keyup space
check "its release runs the saver" visible_window "$TEST_RUN_NAME" 3
check "which stays" stays_shown "$TEST_RUN_NAME"
xdotool key a
check "until a key is pressed" window_hidden "$TEST_RUN_NAME" 3
has_focus "$DIALOG"
xdotool keydown Return
check "Enter on Test runs the saver at once" visible_window "$TEST_RUN_NAME" 3
xdotool keyup Return
check "and its release leaves the saver running" stays_shown "$TEST_RUN_NAME"
xdotool key b
check "which a key then ends" window_hidden "$TEST_RUN_NAME" 3
check "leaving the dialog" program_running

# Only the left button presses a button: the right and the middle one do nothing.
for button in 2 3; do
  for target in OK_BUTTON TEST_BUTTON ABOUT_BUTTON; do
    program_running || open_dialog
    read -r x y w h < <(geometry "$DIALOG")
    read -r dx dy <<<"${!target}"
    xdotool mousemove $((x + dx)) $((y + dy)) click "$button"
    check "button $button on ${target%_BUTTON} leaves the program running" still_running 0.3
    check "and shows neither the saver nor the About box" \
      bash -c "! xdotool search --onlyvisible --name '^($TEST_RUN_NAME|$ABOUT_TITLE)\$' >/dev/null"
  done
done
check "nothing was saved" file_is "$(printf "$saved" 77)"
click_in "$DIALOG" "$CANCEL_BUTTON"
check "the left button still presses Cancel" ends_with_zero 3
check "the toolkit wrote nothing in the home directory" home_untouched
finish
