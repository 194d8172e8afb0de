#!/usr/bin/env bash
# The program on a 4K screen whose desktop asks for 192 dpi (Xft.dpi in the X resources, as
# desktops set it when you pick a scale): the dialog and the About box at twice their size,
# and the controls working where a user sees them.
source "$(dirname "$0")/lib.sh"

echo 'Xft.dpi: 192' | xrdb -merge
# twice OFFSET: one of lib.sh's places in the dialog or the About box, at 192 dpi.
twice() { read -r x y <<<"$1"; echo "$((2 * x)) $((2 * y))"; }
file_is() { [ "$(cat "$INI" 2>/dev/null)" = "$1" ]; }
ABOUT_CAPTION='About Dorevo Dovedi Virov, V2.0'

rm -f "$INI"
xdotool mousemove 20 20
start_program
DIALOG=$(visible_window Configuration 5)
check "the dialog opens" [ -n "$DIALOG" ]
read -r _ _ w h < <(geometry "$DIALOG")
check "its client area is 700 x 374 ($w x $h), twice its size at 96 dpi" [ "$w $h" = "700 374" ]
has_focus "$DIALOG"
xdotool type 45
click_in "$DIALOG" "$(twice "$WASPS_EDIT")"
xdotool key End BackSpace BackSpace
xdotool type 5
click_in "$DIALOG" "$(twice "$ABOUT_BUTTON")"
ABOUT=$(visible_window "$ABOUT_CAPTION" 3)
check "About, clicked where it shows, opens the About box" [ -n "$ABOUT" ]
read -r _ _ w h < <(geometry "$ABOUT")
check "which is 596 x 680 ($w x $h)" [ "$w $h" = "596 680" ]
click_in "$ABOUT" "$(twice "$ABOUT_OK_BUTTON")"
check "its OK button, where it shows, hides it" window_hidden "$ABOUT_CAPTION" 3
click_in "$DIALOG" "$(twice "$OK_BUTTON")"
check "OK, where it shows, ends the program" ends_with_zero 3
check "with the values typed into the edits" file_is $'[Config]\nFlitts=45\nSize=12\nWasps=5'
finish
