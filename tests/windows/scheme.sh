#!/usr/bin/env bash
# flitt_ss.scr's dialog and About box in a dark colour scheme, set in the prefix's registry as
# Windows keeps it: faces and texts follow the system colours wherever the layouts name none.
# (Wine reports no high-contrast scheme whatever the registry says: tests/platform/win32 tries
# that one.)
source "$(dirname "$0")/lib.sh"

# The scheme: "NAME R G B" and the colour the screen shows it in, each colour a distinct one.
SCHEME=(
  "ButtonFace 0 0 0 000000"
  "ButtonText 255 255 0 FFFF00"
  "Window 0 0 96 000060"
  "WindowText 0 255 255 00FFFF"
)
for entry in "${SCHEME[@]}"; do
  read -r name r g b _ <<<"$entry"
  "$WINE" reg add 'HKCU\Control Panel\Colors' /v "$name" /d "$r $g $b" /f >/dev/null 2>&1
done
FACE=000000 TEXT=FFFF00 EDIT=000060 EDIT_TEXT=00FFFF

# colour_in WINDOW_ID COLOUR "X Y W H": how many pixels of that part of the window's client
# area have the colour.
colour_in() {
  local x y dx dy w h
  read -r x y _ _ < <(geometry "$1")
  read -r dx dy w h <<<"$3"
  count_of "$2" $((x + dx)) $((y + dy)) "$w" "$h"
}
# has_colour WINDOW_ID COLOUR "X Y W H" [AT_LEAST]: at least that many pixels there (1).
has_colour() { [ "$(colour_in "$1" "$2" "$3")" -ge "${4:-1}" ]; }

# The dialog's texts whose colour the layout leaves to the system, "NAME X Y W H COLOUR": the
# labels and the buttons' captions on the face, the edits' digits on the window colour.
TEXTS=(
  "Label3 20 2 133 16 $TEXT"
  "Label4 16 154 140 16 $TEXT"
  "Label1 172 17 46 16 $TEXT"
  "Label2 179 67 33 16 $TEXT"
  "Label5 172 116 50 16 $TEXT"
  "btnOK 236 11 100 34 $TEXT"
  "btnCancel 236 51 100 34 $TEXT"
  "btnTest 236 91 100 34 $TEXT"
  "BitBtn1 236 132 101 33 $TEXT"
  "number 170 35 38 26 $EDIT_TEXT"
  "size 170 83 38 26 $EDIT_TEXT"
  "wasps 170 134 38 26 $EDIT_TEXT"
)
open_dialog /c
check "the dialog opens" [ -n "$DIALOG" ]
xdotool key Tab Tab  # to the OK button: no edit shows its text selected
check "its face is the scheme's" has_colour "$DIALOG" "$FACE" "290 170 20 10" 200
for entry in "${TEXTS[@]}"; do
  read -r name x y w h colour <<<"$entry"
  check "$name's text is in the scheme's colour ($colour)" has_colour "$DIALOG" "$colour" "$x $y $w $h" 5
done
check "an edit's background is the scheme's window colour" has_colour "$DIALOG" "$EDIT" \
  "172 37 30 20" 100

click_in "$DIALOG" "$ABOUT_BUTTON"
ABOUT=$(visible_window 'About Dorevo Dovedi Virov, V2.0' 20)
check "the About box's face is the scheme's" has_colour "$ABOUT" "$FACE" "250 300 30 20" 600
check "and so is its panel's" has_colour "$ABOUT" "$FACE" "150 80 20 10" 200
finish
