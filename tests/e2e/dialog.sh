#!/usr/bin/env bash
# The configuration dialog: loading and saving the settings, the wheel over the edits, Cancel,
# Escape, the close button, a write failure, test runs of the saver and the About box, and
# that nothing else is written.
source "$(dirname "$0")/lib.sh"

open_dialog() {
  xdotool mousemove 20 20
  start_program
  DIALOG=$(visible_window Configuration 5)
  [ -n "$DIALOG" ]
}
# retype TEXT: replaces the text of the focused edit.
retype() {
  xdotool key End BackSpace BackSpace BackSpace BackSpace
  xdotool type "$1"
}
file_is() { [ "$(cat "$INI" 2>/dev/null)" = "$1" ]; }

# OK with no settings file writes the defaults.
rm -f "$INI"
open_dialog
click_in "$DIALOG" "$OK_BUTTON"
check "OK ends the program" ends_with_zero 3
check "with no file, the defaults are written" file_is $'[Config]\nFlitts=30\nSize=12\nWasps=2'

# Values from the file are clamped by the edits; other content is kept.
printf '; my settings\n[Other]\nkey=value\n[Config]\nFlitts=500\nSize=0x10\nWasps=0\n' >"$INI"
open_dialog
xdotool key Return
check "Enter in an edit is OK" ends_with_zero 3
check "values out of range come back clamped, other lines kept" \
  file_is $'; my settings\n[Other]\nkey=value\n[Config]\nFlitts=120\nSize=16\nWasps=1'

# The wheel over an edit steps it, a step a notch (button 4 up, 5 down), within its range,
# wherever the focus is. Each line: the edit | the notches | the value then saved.
WHEEL=(
  "NUMBER_EDIT|4 4 4 5|Flitts=47"
  "SIZE_EDIT|4 4 4|Size=16"
  "WASPS_EDIT|5 5 5 5|Wasps=1"
)
printf '[Config]\nFlitts=45\nSize=15\nWasps=3\n' >"$INI"
open_dialog
for line in "${WHEEL[@]}"; do
  IFS='|' read -r edit notches _ <<<"$line"
  read -r x y _ _ < <(geometry "$DIALOG")
  read -r dx dy <<<"${!edit}"
  xdotool mousemove $((x + dx)) $((y + dy))
  for notch in $notches; do xdotool click "$notch"; done
done
xdotool sleep 0.3 key Return  # the first edit still has the focus: Enter is OK
check "OK after the wheel ends the program" ends_with_zero 3
for line in "${WHEEL[@]}"; do
  IFS='|' read -r edit notches saved <<<"$line"
  check "the wheel over $edit ($notches) saves $saved" grep -qx "$saved" "$INI"
done

# Typed values are saved; the first edit has the focus, Tab goes on to the second.
printf '[Config]\nFlitts=30\nSize=12\nWasps=2\n[Other]\nkey=value\n' >"$INI"
open_dialog
retype 45
xdotool key Tab
retype 8
click_in "$DIALOG" "$WASPS_EDIT"
retype 3
xdotool key Return
check "typed values end the program on Enter" ends_with_zero 3
check "typed values are saved" file_is $'[Config]\nFlitts=45\nSize=8\nWasps=3\n[Other]\nkey=value'

# Cancel, Escape and the close button end the program without saving.
kept=$'[Config]\nFlitts=45\nSize=8\nWasps=3\n[Other]\nkey=value'
for way in cancel escape close; do
  open_dialog
  retype 99
  case $way in
    cancel) click_in "$DIALOG" "$CANCEL_BUTTON" ;;
    escape) xdotool key Escape ;;
    close) "$XPROBE" close "$DIALOG" ;;
  esac
  check "$way ends the program" ends_with_zero 3
  check "$way leaves the file as it was" file_is "$kept"
done

# A settings file that cannot be written: a message, and the dialog stays with its values.
rm -f "$INI"
mkdir "$INI"
open_dialog
click_in "$DIALOG" "$OK_BUTTON"
BOX=$(visible_window flitt_ss 3)
check "a failed write shows a message box" [ -n "$BOX" ]
red_in_box() {
  local x y w h
  read -r x y w h < <(geometry "$BOX")
  [ "$(count_of FF0000 "$x" "$y" "$w" "$h")" -gt 50 ]
}
check "with the error icon's red mark" red_in_box
check "the dialog stays open" program_running
read -r _ _ box_w box_h < <(geometry "$BOX")
for button in 2 3; do  # its OK button's middle: centred, a margin and half its height up
  read -r x y _ _ < <(geometry "$BOX")
  xdotool mousemove $((x + box_w / 2)) $((y + box_h - 27)) click "$button"
  check "button $button on the message box's OK leaves it open" stays_shown flitt_ss
done
xdotool key Return
check "the message box goes on Enter" window_hidden flitt_ss 3
check "the dialog is still shown" visible_window Configuration 1
click_in "$DIALOG" "$OK_BUTTON"
has_focus "$(visible_window flitt_ss 3)"
xdotool key Escape  # the pointer still over the dialog's OK button, not over the box
check "Escape dismisses the message box" window_hidden flitt_ss 3
check "and nothing else: the dialog stays open" still_running 0.5
click_in "$DIALOG" "$CANCEL_BUTTON"
check "Cancel then ends the program" ends_with_zero 3
rmdir "$INI"

# Test runs the saver with the values on screen, unsaved, until the first activity.
# test_run: presses Test, waits for the saver, prints its lit pixels, ends it with a key.
test_run() {
  click_in "$DIALOG" "$TEST_BUTTON"
  visible_window "$TEST_RUN_NAME" 3 >/dev/null || { echo 0; return; }
  sleep 1
  lit_pixels
  xdotool key space
}
printf '[Config]\nFlitts=2\nSize=2\nWasps=1\n' >"$INI"
open_dialog
small=$(test_run)
check "after a test run the saver is hidden" window_hidden "$TEST_RUN_NAME" 3
check "the dialog is usable again: the pointer shows" bash -c "! '$XPROBE' cursor-hidden"
click_in "$DIALOG" "$NUMBER_EDIT"
retype 120
click_in "$DIALOG" "$SIZE_EDIT"
retype 16
click_in "$DIALOG" "$WASPS_EDIT"
retype 10
large=$(test_run)
check "a second test run uses the values on screen ($small then $large lit pixels)" \
  [ "$large" -gt $((small * 4)) ]
check "the saver hides again" window_hidden "$TEST_RUN_NAME" 3
check "the pointer shows again after two runs" bash -c "! '$XPROBE' cursor-hidden"
click_in "$DIALOG" "$CANCEL_BUTTON"
check "Cancel after test runs ends the program" ends_with_zero 3
check "test runs save nothing" file_is $'[Config]\nFlitts=2\nSize=2\nWasps=1'

# The About box: one box beside the dialog; OK and Enter hide it, Escape does not.
about_boxes() { xdotool search --onlyvisible --name '^About Dorevo Dovedi Virov, V2.0$' | wc -l; }
open_dialog
click_in "$DIALOG" "$ABOUT_BUTTON"
ABOUT=$(visible_window 'About Dorevo Dovedi Virov, V2.0' 3)
check "About shows the About box" [ -n "$ABOUT" ]
click_in "$DIALOG" "$ABOUT_BUTTON_EDGE"
sleep 0.3
check "About again shows the same one box" [ "$(about_boxes)" -eq 1 ]
check "and leaves it behind the dialog, which was clicked since" stacked_above "$DIALOG" "$ABOUT"
click_in "$ABOUT" "150 6"  # a bare spot of the box: it becomes active again
xdotool key Escape
sleep 0.3
check "Escape leaves the About box open" [ "$(about_boxes)" -eq 1 ]
check "Escape in the About box leaves the program running" program_running
xdotool key Return
check "Enter hides the About box" window_hidden 'About Dorevo Dovedi Virov, V2.0' 3
click_in "$DIALOG" "$ABOUT_BUTTON"
ABOUT=$(visible_window 'About Dorevo Dovedi Virov, V2.0' 3)
click_in "$ABOUT" "$ABOUT_OK_BUTTON"
check "its OK button hides it again" window_hidden 'About Dorevo Dovedi Virov, V2.0' 3
xdotool key Escape
check "the dialog still answers Escape" ends_with_zero 3

# /C:<window> opens the dialog for the window that asked: it is transient for it.
transient_for() {
  xprop -id "$1" WM_TRANSIENT_FOR 2>/dev/null | grep -qi "window id # $(printf '0x%x' "$2")\$"
}
start_host 0 0 200 150
start_program "/C:$HOST_ID"
DIALOG=$(visible_window Configuration 5)
check "/C:<window> opens the dialog" [ -n "$DIALOG" ]
check "transient for that window" transient_for "$DIALOG" "$HOST_ID"
xdotool key Escape
check "Escape ends it" ends_with_zero 3
start_program "/C:123456789"
DIALOG=$(visible_window Configuration 5)
check "/C: with no such window opens the dialog all the same" [ -n "$DIALOG" ]
check "transient for nothing" bash -c "! xprop -id '$DIALOG' WM_TRANSIENT_FOR | grep -q 'window id'"
xdotool key Escape
check "Escape ends that one too" ends_with_zero 3
stop_background

# After test runs, the About box and a message box, nothing but the settings file was written.
check "the toolkit wrote nothing in the home directory" home_untouched
check "the settings directory holds only the settings file" \
  [ "$(ls -A "$XDG_CONFIG_HOME")" = FLITT_SS.INI ]
finish
