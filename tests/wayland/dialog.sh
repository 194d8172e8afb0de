#!/usr/bin/env bash
# The dialog in a Wayland session stays X11, through sway's Xwayland: it opens there, its Test
# runs the X11 saver there, and no Wayland saver starts. Xwayland takes the first display
# number no other server holds (the other tests' Xvfb servers among them), which sway passes
# to what it starts.
source "$(dirname "$0")/lib.sh"

SWAY_XWAYLAND=force start_sway || { fail "sway starts with Xwayland"; finish; exit; }
swaymsg_ exec "'echo \$DISPLAY >$RUNTIME/display'"
xwayland_socket() {
  local display
  display=$(cat "$RUNTIME/display" 2>/dev/null)
  [ -n "$display" ] && [ -S "/tmp/.X11-unix/X${display#:}" ]
}
check "Xwayland takes a display of its own" poll 10 xwayland_socket
# Xwayland lets in the compositor's user only: the X tools run as that user too.
SESSION_DISPLAY=$(cat "$RUNTIME/display")
x() { as_user xdotool "$@"; }

window_named() { x search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1; }
window_shown() { [ -n "$(window_named "$1")" ]; }
window_gone() { [ -z "$(window_named "$1")" ]; }
not_all_background() { [ "$(background_on HEADLESS-1)" -lt $((1024 * 768)) ]; }

start_program
check "flitt_ss opens the dialog on Xwayland" poll 10 window_shown Configuration
check "the dialog shows in the compositor's screenshot" \
  poll 3 not_all_background
check "no Wayland saver runs" [ "$(wayland_savers)" -eq 0 ]

# Test runs the saver of the dialog's own process, on X11: its window named with the program's
# title, which in the dialog is the program's own name.
TEST_RUN_NAME=$(basename "$FLITT_SS")
dialog=$(window_named Configuration)
x windowactivate --sync "$dialog" 2>/dev/null || x windowfocus --sync "$dialog"
eval "$(x getwindowgeometry --shell "$dialog")"
x mousemove $((X + 286)) $((Y + 108)) click 1
check "Test shows the X11 saver's window" poll 5 window_shown "$TEST_RUN_NAME"
check "and still no Wayland saver" [ "$(wayland_savers)" -eq 0 ]
sleep 0.3
x key space
check "a key ends the test run" poll 5 window_gone "$TEST_RUN_NAME"
check "the dialog stays" program_running
x windowactivate --sync "$dialog" 2>/dev/null
x key Escape
check "Escape closes the dialog with status 0" ends_with 0 5
finish
