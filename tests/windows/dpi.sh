#!/usr/bin/env bash
# flitt_ss.scr on a 4K screen with Windows set to 200 % (the prefix's LogPixels 192): the dialog
# and the About box at twice their size, their controls at their places scaled, and working
# where a user sees them.
source "$(dirname "$0")/lib.sh"

# The session reads the setting as it starts.
"$WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f \
  </dev/null >/dev/null 2>&1
stop_wine
"$WINESERVER" -p </dev/null >/dev/null 2>&1
"$WINE" wineboot </dev/null >/dev/null 2>&1

# twice OFFSET: one of lib.sh's places in the dialog or the About box, at 192 dpi.
twice() { read -r x y <<<"$1"; echo "$((2 * x)) $((2 * y))"; }
ABOUT_CAPTION='About Dorevo Dovedi Virov, V2.0'
# listed LISTING "CLASS X Y W H": one window of the listing is that, whatever its text.
listed() { awk -v want="$2" '$1 " " $2 " " $3 " " $4 " " $5 == want { n++ } END { exit n != 1 }' \
  <<<"$1"; }

rm -f "$INI"
xdotool mousemove 20 20
start_program /c
DIALOG=$(visible_window Configuration 20)
check "the dialog opens" [ -n "$DIALOG" ]
point_at() {
  local x y dx dy
  read -r x y _ _ < <(geometry "$1")
  read -r dx dy <<<"$2"
  xdotool mousemove $((x + dx)) $((y + dy))
}
point_at "$DIALOG" "600 360"  # a bare spot: with no window manager the keyboard follows it
[ -z "${E2E_WINDOW_MANAGER:-}" ] || has_focus "$DIALOG" 10
listing=$(winprobe children Configuration | tr -d '\r')
check "its client area is 700 x 374" [ "$(head -n1 <<<"$listing")" = "client 700 374" ]
read -r _ _ w h < <(geometry "$DIALOG")
check "and so is its window on the X screen ($w x $h)" [ "$w $h" = "700 374" ]
for control in "Button 472 22 200 68" "Button 472 264 202 66" "Static 60 88 210 210" \
               "Static 344 34 92 32" "Edit 340 70 76 52" "msctls_updown32 416 70 30 52"; do
  check "at twice its place and size: $control" listed "$listing" "$control"
done
xdotool type 45
click_in "$DIALOG" "$(twice "$WASPS_EDIT")"
xdotool key End BackSpace BackSpace BackSpace BackSpace
xdotool type 5
click_in "$DIALOG" "$(twice "$ABOUT_BUTTON")"
ABOUT=$(visible_window "$ABOUT_CAPTION" 20)
check "About, clicked where it shows, opens the About box" [ -n "$ABOUT" ]
check "which is 596 x 680" [ "$(winprobe children "$ABOUT_CAPTION" | tr -d '\r' | head -n1)" = \
                             "client 596 680" ]
click_in "$ABOUT" "$(twice "$ABOUT_OK_BUTTON")"
check "its OK button, where it shows, hides it" window_hidden "$ABOUT_CAPTION" 5
click_in "$DIALOG" "$(twice "$OK_BUTTON")"
check "OK, where it shows, ends the program" ends_with_zero 10
check "with the values typed into the edits" \
  [ "$(tr -d '\r' <"$INI" 2>/dev/null)" = $'[Config]\nFlitts=45\nSize=12\nWasps=5' ]
finish
