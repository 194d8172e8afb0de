#!/usr/bin/env bash
# The harness itself: a headless sway starts with two outputs of different sizes, swaybg fills
# both, grim sees each, and the virtual pointer moves a pointer that grim shows.
source "$(dirname "$0")/lib.sh"

check "sway starts with both outputs showing the background" start_sway
for i in 0 1; do
  read -r _ _ width height <<<"${OUTPUT_RECTS[$i]}"
  check "${OUTPUT_NAMES[$i]} is ${width}x${height}, all background" \
    [ "$(background_on "${OUTPUT_NAMES[$i]}")" -eq $((width * height)) ]
done
check "the virtual pointer connects" start_pointer
check "the pointer moves onto HEADLESS-2" pointer move 1200 300
cursor_shot="$WL_TMP/cursor.png"
shot HEADLESS-2 "$cursor_shot" -c
check "grim shows the pointer there ($(count_in "$cursor_shot" "$BACKGROUND") background pixels)" \
  [ "$(count_in "$cursor_shot" "$BACKGROUND")" -lt $((800 * 600)) ]
finish
