#!/usr/bin/env bash
# Every window of the program carries its class, and those a window manager manages its icon;
# the dialog and the About box ask for a dialog frame of one size with a close button only; a
# copy runs per display.
source "$(dirname "$0")/lib.sh"

ICON_PNG="$(dirname "$0")/../../resources/icon.png"

# The icon as the window should carry it: its size, then its RGBA rows.
{ identify -format '%wx%h\n' "$ICON_PNG"; convert "$ICON_PNG" -depth 8 rgba:-; } >"$E2E_TMP/icon"

has_class() { [ "$(xprop -id "$1" -notype WM_CLASS)" = 'WM_CLASS = "flitt_ss", "flitt_ss"' ]; }
has_icon() { "$XPROBE" icon "$1" | cmp -s - "$E2E_TMP/icon"; }
# openbox notes the class it read when it took the window on.
managed_as_flitt_ss() { [ "$(xprop -id "$1" -notype _OB_APP_CLASS)" = '_OB_APP_CLASS = "flitt_ss"' ]; }
has_no_icon() { xprop -id "$1" _NET_WM_ICON | grep -q 'not found'; }
# check_identity WHAT ID [managed]: the window has the program's class, and the program's icon
# if a window manager manages it, else none (the saver's, which nothing shows).
check_identity() {
  if [ -z "$2" ]; then
    fail "$1: the window did not appear"
    return
  fi
  check "$1 has the class flitt_ss" has_class "$2"
  if [ "${3:-}" = managed ]; then
    check "$1 has the program's icon" has_icon "$2"
  else
    check "$1 carries no icon" has_no_icon "$2"
  fi
  if [ "${E2E_WINDOW_MANAGER:-}" = openbox ] && [ "${3:-}" = managed ]; then
    check "$1 had its class when openbox took it on" managed_as_flitt_ss "$2"
  fi
}

# The Motif functions asked for: move and close only (not all, no resize, minimise, maximise).
motif_functions() { xprop -id "$1" _MOTIF_WM_HINTS | awk -F'= ' '{split($2, f, ", "); print f[2]}'; }
move_and_close_only() { [ $(($(motif_functions "$1"))) -eq $((0x4 | 0x20)) ]; }
# One size only: the minimum size equals the maximum and the window's own.
one_size() {
  local hints min max
  hints=$(xprop -id "$1" WM_NORMAL_HINTS)
  min=$(sed -n 's/.*minimum size: \([0-9]*\) by \([0-9]*\).*/\1 \2/p' <<<"$hints")
  max=$(sed -n 's/.*maximum size: \([0-9]*\) by \([0-9]*\).*/\1 \2/p' <<<"$hints")
  [ -n "$min" ] && [ "$min" = "$max" ] && [ "$min" = "$2" ]
}
is_dialog_type() {
  [ "$(xprop -id "$1" -notype _NET_WM_WINDOW_TYPE)" = \
    '_NET_WM_WINDOW_TYPE = _NET_WM_WINDOW_TYPE_DIALOG' ]
}
# What the window manager allows: no maximise and no resize (openbox keeps its minimise
# whatever a program asks, and still draws a maximise button, which does nothing).
offers_no_maximise() {
  local actions
  actions=$(xprop -id "$1" _NET_WM_ALLOWED_ACTIONS)
  grep -q _NET_WM_ACTION_CLOSE <<<"$actions" && grep -q _NET_WM_ACTION_MOVE <<<"$actions" &&
    ! grep -q -E '_NET_WM_ACTION_(MAXIMIZE_HORZ|MAXIMIZE_VERT|RESIZE)' <<<"$actions"
}
# check_dialog_frame WHAT ID "W H": the window asks for a dialog frame of its one size.
check_dialog_frame() {
  [ -n "$2" ] || return
  check "$1 asks for move and close only" move_and_close_only "$2"
  check "$1 has one size, $3" one_size "$2" "$3"
  check "$1 is of the dialog type" is_dialog_type "$2"
  if [ -n "${E2E_WINDOW_MANAGER:-}" ]; then
    check "$1 is offered no maximise or resize by the window manager" offers_no_maximise "$2"
  fi
}

xdotool mousemove 20 20
start_program
DIALOG=$(visible_window Configuration 5)
check_identity "the dialog" "$DIALOG" managed
check_dialog_frame "the dialog" "$DIALOG" "350 187"
click_in "$DIALOG" "$ABOUT_BUTTON"
ABOUT=$(visible_window "$ABOUT_TITLE" 3)
check_identity "the About box" "$ABOUT" managed
check_dialog_frame "the About box" "$ABOUT" "298 340"
click_in "$ABOUT" "$ABOUT_OK_BUTTON"
window_hidden "$ABOUT_TITLE" 3
click_in "$DIALOG" "$TEST_BUTTON"
check_identity "the saver of a test run" "$(visible_window "$TEST_RUN_NAME" 3)"
xdotool key space
window_hidden "$TEST_RUN_NAME" 3
rm -f "$INI"
mkdir "$INI"  # OK cannot write the settings: a message box
click_in "$DIALOG" "$OK_BUTTON"
check_identity "the message box" "$(visible_window flitt_ss 3)" managed
xdotool key Return
window_hidden flitt_ss 3
rmdir "$INI"
xdotool key Escape
check "the dialog ends on Escape" ends_with_zero 3

xdotool mousemove 200 200
start_program /S
check_identity "the saver" "$(visible_window "$SAVER_NAME" 5)"
xdotool key space
check "the saver ends on a key" ends_with_zero 3

# A second display of the same user: a copy there runs beside the one here.
OTHER_FD="$E2E_TMP/other-display"
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 800x600x24 3>"$OTHER_FD" 2>/dev/null &
OTHER_XVFB=$!
# The other server goes with this script, however it ends.
eval "$(trap -p EXIT | sed "s/^trap -- '/trap -- 'kill \$OTHER_XVFB 2>\/dev\/null; /")"
for _ in $(seq 100); do
  [ -s "$OTHER_FD" ] && break
  sleep 0.05
done
OTHER_DISPLAY=":$(head -n1 "$OTHER_FD")"
on_other() { DISPLAY=$OTHER_DISPLAY "$@"; }
# other_shows NAME: a window of that name appears on the other display.
other_shows() { DISPLAY=$OTHER_DISPLAY visible_window "$1" 5 >/dev/null; }
# other_hidden NAME: the window of that name goes from the other display.
other_hidden() { DISPLAY=$OTHER_DISPLAY window_hidden "$1" 5; }

xdotool mousemove 200 200
start_program /S
visible_window "$SAVER_NAME" 5 >/dev/null
for second in /S ""; do
  what=${second:+a saver}
  what=${what:-a dialog}
  on_other xdotool mousemove 100 100
  on_other "$FLITT_SS" $second &
  other=$!
  if [ -n "$second" ]; then
    check "a saver here: $what on another display starts" other_shows "$SAVER_NAME"
    on_other xdotool key space
    check "$what on the other display ends on its own input" other_hidden "$SAVER_NAME"
  else
    check "a saver here: $what on another display opens" other_shows Configuration
    on_other xdotool key Escape
    check "$what on the other display ends on Escape" other_hidden Configuration
  fi
  wait "$other"
  check "the saver here still runs beside $what on the other display" program_running
done
xdotool key space
check "the saver here ends on a key" ends_with_zero 3
kill "$OTHER_XVFB"
wait "$OTHER_XVFB" 2>/dev/null
finish
