# Shared helpers for the Wayland tests: a headless sway of the test's own with two outputs of
# different sizes side by side on a solid background, the program and the tools run as uid
# 65534 (sway refuses root), screenshots, a virtual pointer, and a pass/fail tally. Source it.
set -uo pipefail

FLITT_SS=${FLITT_SS:?FLITT_SS must name the flitt_ss executable}
POINTER_AID=${POINTER_AID:?POINTER_AID must name the pointer aid}
source "$(dirname "${BASH_SOURCE[0]}")/../tally.sh"

# The outputs: HEADLESS-1 at 0,0 and HEADLESS-2 to its right, shorter, so the layout's
# bounding box (LAYOUT_WIDTH x LAYOUT_HEIGHT) has a corner that no output covers.
# (A benchmark that sources this sets outputs of its own first.)
if [ -z "${OUTPUT_NAMES+x}" ]; then
  OUTPUT_NAMES=(HEADLESS-1 HEADLESS-2)
  OUTPUT_RECTS=("0 0 1024 768" "1024 0 800 600")
  LAYOUT_WIDTH=1824
  LAYOUT_HEIGHT=768
fi
BACKGROUND=336699
USER_ID=65534

WL_TMP=$(mktemp -d)
chmod 755 "$WL_TMP"
RUNTIME="$WL_TMP/runtime"
CONFIG_HOME="$WL_TMP/config"
PROGRAM_HOME="$WL_TMP/home"
mkdir -p "$RUNTIME" "$CONFIG_HOME" "$PROGRAM_HOME"
chown "$USER_ID:$USER_ID" "$RUNTIME" "$CONFIG_HOME" "$PROGRAM_HOME"
chmod 700 "$RUNTIME"
INI="$CONFIG_HOME/FLITT_SS.INI"
SWAY_PID=
WAYLAND_NAME=
BACKGROUND_PIDS=()
trap 'stop_program; stop_background; stop_sway; rm -rf "$WL_TMP"' EXIT


# as_user COMMAND...: runs COMMAND as uid 65534 in the session's environment only (no X
# display unless the test sets one in SESSION_DISPLAY, and what EXTRA_ENV adds).
EXTRA_ENV=()
user_command() {
  USER_COMMAND=(env -i PATH=/usr/bin:/bin HOME="$PROGRAM_HOME" XDG_RUNTIME_DIR="$RUNTIME"
    XDG_CONFIG_HOME="$CONFIG_HOME" ${WAYLAND_NAME:+WAYLAND_DISPLAY=$WAYLAND_NAME}
    ${SESSION_DISPLAY:+DISPLAY=$SESSION_DISPLAY} ${SWAYSOCK:+SWAYSOCK=$SWAYSOCK}
    ${EXTRA_ENV[@]+"${EXTRA_ENV[@]}"}
    setpriv --reuid=$USER_ID --regid=$USER_ID --clear-groups)
}
as_user() {
  user_command
  "${USER_COMMAND[@]}" "$@"
}
# in_background COMMAND...: runs it as_user in the background until the test ends.
in_background() {
  user_command
  (exec "${USER_COMMAND[@]}" "$@") &
  BACKGROUND_PIDS+=($!)
}

# start_sway [CONFIG_LINE...]: a headless sway with the two outputs and their background, the
# lines added to its configuration, Xwayland as SWAY_XWAYLAND says (no Xwayland by default);
# waits until both outputs show the background.
start_sway() {
  local config="$WL_TMP/sway.config" line
  local i x y w h
  {
    for i in "${!OUTPUT_NAMES[@]}"; do
      read -r x y w h <<<"${OUTPUT_RECTS[$i]}"
      echo "output ${OUTPUT_NAMES[$i]} mode ${w}x${h} position $x $y"
    done
    echo "output * bg #$BACKGROUND solid_color"
    echo "xwayland ${SWAY_XWAYLAND:-disable}"
    for line in "$@"; do echo "$line"; done
  } >"$config"
  chmod 644 "$config"
  env -i PATH=/usr/bin:/bin HOME="$PROGRAM_HOME" XDG_RUNTIME_DIR="$RUNTIME" \
    WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    WLR_HEADLESS_OUTPUTS=${#OUTPUT_NAMES[@]} setpriv --reuid=$USER_ID --regid=$USER_ID --clear-groups \
    sway -c "$config" >"$WL_TMP/sway.log" 2>&1 &
  SWAY_PID=$!
  local socket
  poll 10 compgen -G "$RUNTIME/sway-ipc.*.sock" >/dev/null || return 1
  SWAYSOCK=$(compgen -G "$RUNTIME/sway-ipc.*.sock" | head -n1)
  socket=$(compgen -G "$RUNTIME/wayland-[0-9]*" | grep -v '\.lock$' | head -n1)
  WAYLAND_NAME=${socket##*/}
  local name
  for name in "${OUTPUT_NAMES[@]}"; do
    poll 10 shows_only_background "$name" || return 1
  done
}
stop_sway() {
  [ -n "$SWAY_PID" ] || return 0
  kill "$SWAY_PID" 2>/dev/null
  wait "$SWAY_PID" 2>/dev/null
  SWAY_PID=
}
swaymsg_() { as_user swaymsg "$@" >/dev/null; }

# shot OUTPUT FILE [grim options...]: a screenshot of that output (or of the whole layout
# for "-").
shot() {
  local output=$1 file=$2; shift 2
  if [ "$output" = - ]; then
    as_user grim "$@" - >"$file"
  else
    as_user grim -o "$output" "$@" - >"$file"
  fi
}
# colours FILE: the picture's colours, "COUNT RRGGBB" a line, the most frequent first.
colours() {
  convert "$1" -alpha off -depth 8 -format %c histogram:info:- |
    sed -E 's/^ *([0-9]+):.*#([0-9A-Fa-f]{6}).*/\1 \U\2/' | sort -rn
}
# count_in FILE COLOUR: how many pixels of the picture have that colour.
count_in() { colours "$1" | awk -v c="$2" '$2 == c {n = $1} END {print n + 0}'; }
# output_shot OUTPUT: a fresh screenshot of the output, into $WL_TMP/OUTPUT.png; prints its path.
output_shot() {
  local file="$WL_TMP/$1.png"
  shot "$1" "$file" && echo "$file"
}
shows_only_background() {
  local file
  file=$(output_shot "$1") || return 1
  [ "$(colours "$file" | wc -l)" -eq 1 ] && [ "$(count_in "$file" "$BACKGROUND")" -gt 0 ]
}
# background_on OUTPUT: how many pixels of the output show the background now.
background_on() {
  local file
  file=$(output_shot "$1") || { echo -1; return 1; }
  count_in "$file" "$BACKGROUND"
}
# shows_background OUTPUT: some pixel of the output shows the background.
shows_background() { [ "$(background_on "$1")" -gt 0 ]; }
# covered OUTPUT: no pixel of the output shows the background.
covered() { [ "$(background_on "$1")" -eq 0 ]; }
# lit_on OUTPUT: how many pixels of the output are neither black nor the background.
lit_on() {
  local file
  file=$(output_shot "$1") || { echo 0; return 1; }
  colours "$file" | awk -v bg="$BACKGROUND" '$2 != "000000" && $2 != bg {n += $1} END {print n + 0}'
}

# The virtual pointer: start_pointer, then pointer COMMAND... (see pointer_aid.cpp); a
# pointer command waits until the compositor has handled it.
POINTER_PID=
start_pointer() {
  coproc POINTER { as_user "$POINTER_AID" "$LAYOUT_WIDTH" "$LAYOUT_HEIGHT"; }
  POINTER_PID=$POINTER_PID
  local line
  read -r -t 5 line <&"${POINTER[0]}" && [ "$line" = ready ]
}
pointer() {
  local line
  printf '%s\nsync\n' "$*" >&"${POINTER[1]}"
  read -r -t 5 line <&"${POINTER[0]}" && [ "$line" = ok ]
}
stop_pointer() {
  [ -n "$POINTER_PID" ] || return 0
  eval "exec ${POINTER[1]}>&-"
  wait "$POINTER_PID" 2>/dev/null
  POINTER_PID=
}
stop_background() {
  local pid
  stop_pointer
  for pid in "${BACKGROUND_PIDS[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${BACKGROUND_PIDS[@]}"; do wait "$pid" 2>/dev/null; done
  BACKGROUND_PIDS=()
}

# The program: start_program ARGS... runs flitt_ss in the background (PROGRAM_PID; its
# standard error in PROGRAM_ERR).
PROGRAM_ERR="$WL_TMP/program.err"
start_program() {
  user_command
  (exec "${USER_COMMAND[@]}" "$FLITT_SS" "$@" 2>"$PROGRAM_ERR") &
  PROGRAM_PID=$!
}
stop_program() {
  [ -n "$PROGRAM_PID" ] || return 0
  kill -CONT "$PROGRAM_PID" 2>/dev/null
  kill "$PROGRAM_PID" 2>/dev/null
  wait "$PROGRAM_PID" 2>/dev/null
  PROGRAM_PID=
  return 0
}
# ends_with STATUS SECONDS: the program ends within that long with that status.
ends_with() { wait_exit "$2" && [ "$EXIT_STATUS" -eq "$1" ]; }
# shows_output NAME: the compositor has an output of that name.
shows_output() { as_user swaymsg -t get_outputs | grep -q "\"name\": \"$1\""; }
# flock_drawn OUTPUT: some pixel of the output is neither black nor the background.
flock_drawn() { [ "$(lit_on "$1")" -gt 0 ]; }
# wayland_savers: how many Wayland savers run in this test's session (other tests run theirs
# as the same user).
wayland_savers() {
  local pid count=0
  for pid in $(pgrep -x flitt_ss-waylan); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "XDG_RUNTIME_DIR=$RUNTIME" &&
      count=$((count + 1))
  done
  echo "$count"
}
