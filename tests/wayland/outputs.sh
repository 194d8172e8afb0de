#!/usr/bin/env bash
# Outputs that come and go while the saver runs: a new one is covered within a second, one
# that goes loses its surface while the others stay covered, and one that comes back is
# covered again.
source "$(dirname "$0")/lib.sh"

start_sway || { fail "sway starts"; finish; exit; }
start_pointer && pointer move 300 300
start_program /S
poll 3 covered HEADLESS-1 && poll 3 covered HEADLESS-2

swaymsg_ create_output
check "a third output appears" poll 3 shows_output HEADLESS-3
check "the new output is covered within a second" poll 1 covered HEADLESS-3
check "the saver goes on" program_running

swaymsg_ output HEADLESS-2 disable
check "with HEADLESS-2 gone the saver goes on" still_running 0.5
check "HEADLESS-1 stays covered" covered HEADLESS-1
check "HEADLESS-3 stays covered" covered HEADLESS-3
swaymsg_ output HEADLESS-2 enable
check "HEADLESS-2 back is covered within a second" poll 1 covered HEADLESS-2

as_user wtype -s 200 -k space
check "a key still ends it with status 0" ends_with 0 3
finish
