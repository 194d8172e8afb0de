#!/usr/bin/env bash
# The idle recipe of the README: swayidle starts the saver when the session has been idle,
# the first key or move ends it, and the next idle time starts it again.
source "$(dirname "$0")/lib.sh"

start_sway || { fail "sway starts"; finish; exit; }
start_pointer && pointer move 300 300

no_saver() { [ "$(wayland_savers)" -eq 0 ]; }

in_background swayidle -w timeout 1 "$FLITT_SS /S"
check "idle for a second, swayidle starts the saver: both outputs covered" \
  poll 4 covered HEADLESS-1 && poll 2 covered HEADLESS-2
check "one saver runs" [ "$(wayland_savers)" -eq 1 ]
sleep 0.3
as_user wtype -s 200 -k a
check "a key ends it" poll 3 no_saver
check "the background shows again" poll 2 shows_background HEADLESS-1
check "idle again, swayidle starts it again" poll 4 covered HEADLESS-1
sleep 0.3
pointer move 320 300
check "a move ends it" poll 3 no_saver
finish
