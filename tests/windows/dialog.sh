#!/usr/bin/env bash
# flitt_ss.scr's configuration dialog under Wine: how it opens, its native controls at the
# layout's places, the settings file under the user's AppData\Roaming, Escape and Cancel, Test
# and About.
source "$(dirname "$0")/lib.sh"

# The dialog's controls as the layout places them, in its client area: "CLASS X Y W H TEXT".
CONTROLS=(
  "Button 236 11 100 34 OK"
  "Button 236 51 100 34 Cancel"
  "Button 236 91 100 34 Test..."
  "Button 236 132 101 33 About"
  "Static 20 2 133 16 Dorevo Dovedi Virov"
  "Static 62 18 43 24 V2.0"
  "Static 16 154 140 16 (c) 1995 Dorevo Soft"
  "Static 172 17 46 16 Flitts:"
  "Static 179 67 33 16 Size:"
  "Static 172 116 50 16 Wasps:"
  "Static 30 44 105 105 "
)
# The spin edits' tops: each is an edit with its up-down control, together at 170,TOP 53 x 26.
SPIN_TOPS=(35 83 134)

# has_control LISTING "CLASS X Y W H TEXT": one window in the dialog is that control.
has_control() {
  awk -v want="$2" '{ text = $0; for (i = 0; i < 6; i++) sub(/^[^ ]* /, "", text)
    if ($1 " " $2 " " $3 " " $4 " " $5 " " text == want) n++ } END { exit n != 1 }' <<<"$1"
}
# spin_at LISTING TOP: prints the box that the edit and the up-down at that top cover together,
# and how many of each there are.
spin_at() {
  awk -v top="$2" '$3 == top && ($1 == "Edit" || $1 == "msctls_updown32") {
      n[$1]++
      if (!l || $2 < l) l = $2; if ($2 + $4 > r) r = $2 + $4
      if ($3 + $5 > b) b = $3 + $5
    } END { print l, top, r - l, b - top, n["Edit"] + 0, n["msctls_updown32"] + 0 }' <<<"$1"
}
# focused LISTING: the class and place of the child window that has the keyboard focus.
focused() { awk '$6 == 1 { print $1, $2, $3 }' <<<"$1"; }

# near X Y X2 Y2: two places are at most a pixel apart either way.
near() { (( ($1 - $3) ** 2 <= 1 && ($2 - $4) ** 2 <= 1 )); }
check_controls() {
  local listing x y w h screen_w screen_h
  listing=$(winprobe children Configuration)
  check "its client area is 350 x 187" [ "$(head -n1 <<<"$listing")" = "client 350 187" ]
  read -r _ _ w h < <(geometry "$DIALOG")
  check "and so is its window on the X screen" [ "$w $h" = "350 187" ]
  read -r x y w h _ < <(winprobe window Configuration)
  read -r screen_w screen_h < <(root_size)
  check "its window ($w x $h at $x,$y) is centred on the screen" \
    near "$x" "$y" $(((screen_w - w) / 2)) $(((screen_h - h) / 2))
  local control top
  for control in "${CONTROLS[@]}"; do
    check "a control: $control" has_control "$listing" "$control"
  done
  for top in "${SPIN_TOPS[@]}"; do
    check "a spin edit at 170,$top: one edit and one up-down over 53 x 26" \
      [ "$(spin_at "$listing" "$top")" = "170 $top 53 26 1 1" ]
  done
  check "the first edit has the focus" [ "$(focused "$listing")" = "Edit 170 35" ]
}

# Every way of opening the dialog, and its controls.
for arg in "" /c /C /c:123456789; do  # the last names no window: the dialog opens unowned
  open_dialog $arg
  check "${arg:-no argument}: the dialog opens" [ -n "$DIALOG" ]
  [ -n "$DIALOG" ] || continue
  [ "$arg" = /c ] && check_controls
  xdotool key Escape
  check "${arg:-no argument}: Escape ends the program with status 0" ends_with_zero 10
done
check "none of them wrote a settings file" [ ! -e "$INI" ]

# /c:<HWND>: the dialog is owned by that window (the aid's own, which then waits for the end).
owner_out="$E2E_TMP/owner.out"
winprobe owner "$(windows_path "$FLITT_SCR")" Configuration >"$owner_out" &
owner=$!
check "/c:<HWND>: the dialog opens owned by that window" poll 20 grep -q owned "$owner_out"
DIALOG=$(visible_window Configuration 5) && takes_keys "$DIALOG" && xdotool key Escape
wait "$owner"
check "/c:<HWND>: Escape ends the program" [ $? -eq 0 ]

# OK with no settings file writes the defaults, creating the file.
mkdir -p "$(dirname "$INI")"
rm -f "$INI"
open_dialog /c
click_in "$DIALOG" "$OK_BUTTON"
check "OK ends the program" ends_with_zero 10
check "with no file, the defaults are written" file_is $'[Config]\nFlitts=30\nSize=12\nWasps=2'
check "in Windows line endings" [ "$(grep -c $'\r$' "$INI")" -eq 4 ]

# Typed values are saved: the first edit's text is selected, so typing replaces it; Tab goes on
# to the second; a click reaches the third; Enter is OK.
printf '[Config]\r\nFlitts=30\r\nSize=12\r\nWasps=2\r\n[Other]\r\nkey=value\r\n' >"$INI"
open_dialog /c
xdotool type 45
xdotool key Tab
retype 8
click_in "$DIALOG" "$WASPS_EDIT"
retype 3
xdotool key Return
check "typed values end the program on Enter" ends_with_zero 10
check "typed values are saved, other lines kept" \
  file_is $'[Config]\nFlitts=45\nSize=8\nWasps=3\n[Other]\nkey=value'
check "in the file's own line endings" [ "$(grep -c $'\r$' "$INI")" -eq 6 ]

# A settings file that cannot be written (a directory in its place): the message, and the
# dialog stays, with the user's values, until Cancel.
rm -f "$INI"
mkdir "$INI"
open_dialog /c
retype 77
click_in "$DIALOG" "$OK_BUTTON"
box_says() { winprobe children flitt_ss | tr -d '\r' | grep -q "$1"; }
check "a failed save shows a message box" shown flitt_ss 20
check "which names the file it could not write" box_says 'Unable to write to FLITT_SS.INI'
check "and shows the error icon" [ "$(winprobe icon flitt_ss)" = "error icon" ]
check "the dialog stays" still_running 0.5
xdotool key Return
check "Enter dismisses the message box" window_hidden flitt_ss 10
check "the dialog is still shown" shown Configuration 5
rmdir "$INI"
click_in "$DIALOG" "$OK_BUTTON"
check "OK then saves the values still on screen" ends_with_zero 10
check "the typed one among them" file_is $'[Config]\nFlitts=77\nSize=12\nWasps=2'

# Values out of range come back clamped.
printf '[Config]\nFlitts=500\nSize=0x10\nWasps=0\n' >"$INI"
open_dialog /c
xdotool key Return
check "values out of range are saved clamped" ends_with_zero 10
check "as 120, 16 and 1" file_is $'[Config]\nFlitts=120\nSize=16\nWasps=1'

# Cancel and Escape end the program and save nothing.
printf '; mine\n[Config]\nFlitts=45\nSize=8\nWasps=3\n' >"$INI"
cp "$INI" "$E2E_TMP/kept"
for way in cancel escape; do
  open_dialog /c
  retype 99
  case $way in
    cancel) click_in "$DIALOG" "$CANCEL_BUTTON" ;;
    escape) xdotool key Escape ;;
  esac
  check "$way ends the program" ends_with_zero 10
  check "$way leaves the file as it was" cmp -s "$INI" "$E2E_TMP/kept"
done

# Test runs the saver over the dialog with the values on screen, saved or not; a key or a move
# ends it, and the dialog is back. About shows the About box, and its OK button hides it.
saver_covers() {
  local saver
  saver=$(visible_window "$TEST_RUN_NAME" 0) && [ "$(geometry "$saver")" = "0 0 $(root_size)" ]
}
# test_run: presses Test, waits for the saver, lets the flock spread for a second and prints
# how many pixels it lights (0 when the saver did not come).
test_run() {
  click_in "$DIALOG" "$TEST_BUTTON"
  poll 20 saver_covers || { echo 0; return; }
  sleep 1
  lit_pixels
}
open_dialog /c
from_file=$(test_run)
check "Test shows the saver over the whole screen, drawing ($from_file lit pixels)" \
  [ "$from_file" -gt 100 ]
xdotool key space
check "a key ends the test run" window_hidden "$TEST_RUN_NAME" 5
check "the dialog is back" shown Configuration 5
check "and the program runs on" still_running 0.5
for edit_value in "$NUMBER_EDIT 2" "$SIZE_EDIT 2" "$WASPS_EDIT 1"; do  # the least values
  read -r x y value <<<"$edit_value"
  click_in "$DIALOG" "$x $y"
  retype "$value"
done
least=$(test_run)
# far_fewer A B: B is some pixels, and fewer than a quarter of A.
far_fewer() { [ "$2" -gt 0 ] && [ "$1" -gt $(($2 * 4)) ]; }
check "a second test run uses the values on screen ($from_file then $least lit pixels)" \
  far_fewer "$from_file" "$least"
xdotool mousemove 400 400
check "a move ends it" window_hidden "$TEST_RUN_NAME" 5
click_in "$DIALOG" "$ABOUT_BUTTON"
ABOUT=$(visible_window 'About Dorevo Dovedi Virov, V2.0' 20)
check "About shows the About box" [ -n "$ABOUT" ]
click_in "$ABOUT" "$ABOUT_OK_BUTTON"
check "its OK button hides it" window_hidden 'About Dorevo Dovedi Virov, V2.0' 5
check "the dialog stays" still_running 0.5
# Test from the keyboard: Enter presses it as it goes down, Space as it comes up; the rest of
# that stroke goes to the saver's window, which never saw it begin, and leaves the run going.
for key in Return space; do
  click_in "$DIALOG" "$NUMBER_EDIT"
  xdotool key Tab Tab Tab Tab  # the Flitts and Size edits, OK and Cancel before Test
  xdotool key "$key"
  check "$key on the focused Test runs the saver" poll 20 saver_covers
  check "the rest of the $key stroke leaves it running" stays_shown "$TEST_RUN_NAME"
  xdotool key a
  check "a key then ends it" window_hidden "$TEST_RUN_NAME" 5
done
click_in "$DIALOG" "$CANCEL_BUTTON"
check "Cancel then ends the program" ends_with_zero 10
check "test runs and the About box save nothing" cmp -s "$INI" "$E2E_TMP/kept"
finish
