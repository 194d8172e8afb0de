#!/usr/bin/env bash
# Where the compositor has no layer shell (GNOME, weston; here an aid hides sway's), the saver
# covers each output with a fullscreen toplevel: both outputs covered, the flock drawn, and a
# key, a button or a move still ending it.
source "$(dirname "$0")/lib.sh"

NO_LAYER_SHELL=${NO_LAYER_SHELL:?NO_LAYER_SHELL must name the no_layer_shell test aid}

start_sway || { fail "sway starts"; finish; exit; }
start_pointer && pointer move 300 300

start_toplevels() {
  pointer move 300 300
  EXTRA_ENV=(LD_PRELOAD="$NO_LAYER_SHELL")
  start_program /S
  EXTRA_ENV=()
  poll 5 covered HEADLESS-1 && poll 5 covered HEADLESS-2
}

start_toplevels
for output in "${OUTPUT_NAMES[@]}"; do
  check "$output is covered by a fullscreen toplevel" covered "$output"
done
check "the saver's windows are toplevels: sway lists two" \
  [ "$(as_user swaymsg -t get_tree | grep -c '"app_id": "flitt_ss"')" -eq 2 ]
check "the flock is drawn" poll 3 flock_drawn HEADLESS-1
sleep 0.3
as_user wtype -s 200 -k a
check "a key ends it with status 0" ends_with 0 3

for action in "click left" "move 306 300"; do
  start_toplevels || fail "the toplevels cover both outputs again"
  sleep 0.3
  pointer $action
  check "$action ends it with status 0" ends_with 0 3
done
start_toplevels
pointer wheel 2
check "the wheel does not end it" still_running 0.7
stop_program
finish
