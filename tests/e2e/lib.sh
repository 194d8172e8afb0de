# Shared helpers for the end-to-end tests: a private settings and runtime directory, the
# program as a process, windows, pixels, and a pass/fail tally. Source it; DISPLAY is set
# by with-xvfb.sh.
set -uo pipefail

FLITT_SS=${FLITT_SS:?FLITT_SS must name the flitt_ss executable}
XPROBE=${XPROBE:?XPROBE must name the xprobe test aid}
source "$(dirname "${BASH_SOURCE[0]}")/../tally.sh"
# The saver's window is named with the program's title; a test run from the dialog, where the
# title is the program's own name, with that.
SAVER_NAME="Dorevo Dovedi Virov"
TEST_RUN_NAME=$(basename "${FLITT_SS%.*}")
ABOUT_TITLE='About Dorevo Dovedi Virov, V2.0'

E2E_TMP=$(mktemp -d)
export XDG_CONFIG_HOME="$E2E_TMP/config"
export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
INI="$XDG_CONFIG_HOME/FLITT_SS.INI"
# The program's own home directory, where it must write nothing (its toolkit included).
PROGRAM_HOME="$E2E_TMP/home"
mkdir -p "$PROGRAM_HOME"
trap 'stop_program; stop_background; rm -rf "$E2E_TMP"' EXIT
xset -r 2>/dev/null || true  # no auto-repeat: one key press is one down and one up

# With E2E_WINDOW_MANAGER set (e.g. openbox), the tests run under that window manager.
if [ -n "${E2E_WINDOW_MANAGER:-}" ]; then
  "$E2E_WINDOW_MANAGER" >/dev/null 2>&1 &
  WINDOW_MANAGER_PID=$!
  trap 'stop_program; stop_background; kill "$WINDOW_MANAGER_PID" 2>/dev/null; rm -rf "$E2E_TMP"' EXIT
  for _ in $(seq 100); do  # a window manager announces itself on the root window
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
  done
fi

# Other processes a test starts (hosts, idle daemons, lockers), ended when the test ends.
BACKGROUND_PIDS=()
stop_background() {
  local pid
  for pid in "${BACKGROUND_PIDS[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${BACKGROUND_PIDS[@]}"; do wait "$pid" 2>/dev/null; done
  BACKGROUND_PIDS=()
}

start_program() {  # start_program ARGS...: runs flitt_ss in the background
  HOME="$PROGRAM_HOME" "$FLITT_SS" "$@" &
  PROGRAM_PID=$!
}
home_untouched() { [ -z "$(find "$PROGRAM_HOME" -mindepth 1 -print -quit)" ]; }
# stop_program: ends the program, a stopped one too (it takes the signal only once continued),
# and kills one that has not ended 5 s later, so that no test waits on it for ever.
stop_program() {
  [ -n "$PROGRAM_PID" ] || return 0
  kill "$PROGRAM_PID" 2>/dev/null
  kill -CONT "$PROGRAM_PID" 2>/dev/null
  local deadline=$((SECONDS + 5))
  while kill -0 "$PROGRAM_PID" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.05; done
  kill -KILL "$PROGRAM_PID" 2>/dev/null
  wait "$PROGRAM_PID" 2>/dev/null
  PROGRAM_PID=
  return 0
}

# search_visible NAME: prints the ids of the mapped windows with that exact name; fails when
# there is none. xdotool ends on an X error of its own, as when a window it looks at goes
# meanwhile (a window manager's frame): such a search is not an answer, and is made again.
search_visible() {
  local err="$E2E_TMP/search.$BASHPID" out
  for _ in 1 2 3 4 5; do
    if out=$(xdotool search --onlyvisible --name "^$1\$" 2>"$err"); then
      echo "$out"
      return 0
    fi
    grep -q 'X Error' "$err" || return 1
  done
  return 1
}
# visible_window NAME [SECONDS]: prints the id of a mapped window with that exact name.
visible_window() {
  local deadline=$((SECONDS + ${2:-5})) id
  while :; do
    id=$(search_visible "$1" | head -n1)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    [ "$SECONDS" -ge "$deadline" ] && return 1
    sleep 0.05
  done
}
focus_is() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
# has_focus ID [SECONDS]: waits until that window holds the keyboard focus.
has_focus() { poll "${2:-5}" focus_is "$1"; }
no_visible_window() { ! search_visible "$1" >/dev/null; }
# stays_shown NAME: a window of that name is still shown a moment later.
stays_shown() { sleep 0.5; ! no_visible_window "$1"; }
# window_hidden NAME [SECONDS]: waits until no mapped window has that name.
window_hidden() { poll "${2:-5}" no_visible_window "$1"; }
# geometry ID: prints "X Y W H" of a window in root coordinates.
geometry() {
  [ -n "$1" ] || { echo "0 0 0 0"; return 1; }  # xwininfo without an id waits for a click
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
    /^ *Width:/{w=$NF} /^ *Height:/{h=$NF} END{print x, y, w, h}'
}
# stacking: our top-level windows from bottom to top, as decimal ids (a window manager's
# own list when there is one, else the root's children, which xwininfo lists top first).
stacking() {
  local list
  list=$(xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null | grep -o '0x[0-9a-f]*')
  [ -n "$list" ] || list=$(xwininfo -root -children | awk '/^ +0x/{print $1}' | tac)
  for id in $list; do printf '%d\n' "$id"; done
}
# stacked_above A B: window A is above window B.
stacked_above() {
  local order
  order=$(stacking)
  local a b
  a=$(grep -n -x "$1" <<<"$order" | cut -d: -f1)
  b=$(grep -n -x "$2" <<<"$order" | cut -d: -f1)
  [ -n "$a" ] && [ -n "$b" ] && [ "$a" -gt "$b" ]
}
root_size() { xwininfo -root | awk '/^ *Width:/{w=$NF} /^ *Height:/{h=$NF} END{print w, h}'; }
# lit_pixels: how many pixels of the whole screen are not black.
lit_pixels() {
  xwd -root -silent | convert xwd:- -fill white -fuzz 0 +opaque black -format '%[fx:int(mean*w*h+0.5)]' info:
}
# colour_count: how many distinct colours the screen shows.
colour_count() { xwd -root -silent | convert xwd:- -format '%k' info:; }

# The dialog's buttons, as offsets of their centres from the dialog's top-left corner.
OK_BUTTON="286 28"
CANCEL_BUTTON="286 68"
TEST_BUTTON="286 108"
ABOUT_BUTTON="286 148"
# The About button's right end, which the centred About box leaves uncovered.
ABOUT_BUTTON_EDGE="330 148"
NUMBER_EDIT="190 48"
SIZE_EDIT="190 96"
WASPS_EDIT="190 147"
# The About box's OK button.
ABOUT_OK_BUTTON="151 315"

# click_in WINDOW_ID "DX DY": clicks the left button at that offset within the window.
click_in() {
  local x y w h dx dy
  read -r x y w h < <(geometry "$1")
  read -r dx dy <<<"$2"
  xdotool mousemove $((x + dx)) $((y + dy)) click 1
}
# ends_with_zero SECONDS: the program ends within that long with exit status 0.
ends_with_zero() { wait_exit "$1" && [ "$EXIT_STATUS" -eq 0 ]; }

# descendant_named PID NAME: the id of a process of that name that PID started, perhaps
# through a shell.
descendant_named() {
  local child
  for child in $(pgrep -P "$1"); do
    if [ "$(cat "/proc/$child/comm" 2>/dev/null)" = "$2" ]; then echo "$child"; return 0; fi
    descendant_named "$child" "$2" && return 0
  done
  return 1
}

# locker_runs DAEMON NAME: a process of that name runs under the daemon; if not yet, the
# running xautolock is asked to start its locker now.
locker_runs() {
  descendant_named "$1" "$2" >/dev/null && return 0
  xautolock -locknow
  sleep 0.2
  return 1
}
# lock_now DAEMON NAME: asks xautolock to lock now, again until the locker runs (xautolock
# may not be listening yet).
lock_now() { poll 10 locker_runs "$1" "$2"; }

# start_host X Y W H: maps a grey window there that takes key and pointer events, as a
# host's does (xprobe host); sets HOST_ID and HOST_PID.
start_host() {
  local out="$E2E_TMP/host.$BASHPID.$RANDOM"
  "$XPROBE" host "$@" >"$out" &
  HOST_PID=$!
  BACKGROUND_PIDS+=("$HOST_PID")
  poll 5 [ -s "$out" ] || return 1
  HOST_ID=$(head -n1 "$out")
}
HOST_GREY=808080
# region_colours X Y W H: the colours of that part of the screen, "COUNT RRGGBB" a line, the
# most frequent first.
region_colours() {
  xwd -root -silent | convert xwd:- -crop "${3}x${4}+${1}+${2}" +repage -depth 8 \
    -format %c histogram:info:- | sed -E 's/^ *([0-9]+):.*#([0-9A-Fa-f]{6}).*/\1 \2/' | sort -rn
}
# flitt_colour X Y W H: the commonest colour there that is neither black, white nor the host's.
flitt_colour() {
  region_colours "$@" | awk -v grey="$HOST_GREY" \
    'toupper($2) != "000000" && toupper($2) != "FFFFFF" && toupper($2) != grey {print $2; exit}'
}
# blue_of_flitts X Y W H: the flitts' blue level there now; _below N and _is N compare it.
# The colour cycle starts with full blue, which it keeps for its first 254 ticks, and takes
# blue away after that, never to bring it back to full: full blue again means a new start.
blue_of_flitts() {
  local colour
  colour=$(flitt_colour "$@")
  [ -n "$colour" ] && printf '%d' "0x${colour:4:2}"
}
blue_of_flitts_below() {
  local n=$1 blue; shift
  blue=$(blue_of_flitts "$@") && [ "$blue" -lt "$n" ]
}
blue_of_flitts_is() {
  local n=$1 blue; shift
  blue=$(blue_of_flitts "$@") && [ "$blue" -eq "$n" ]
}
# count_of COLOUR X Y W H: how many pixels of that part of the screen have the colour.
count_of() {
  local colour=$1; shift
  region_colours "$@" | awk -v c="$colour" 'toupper($2) == c {n = $1} END {print n + 0}'
}
# lit_in X Y W H: how many pixels there are neither black nor the host's grey.
lit_in() {
  region_colours "$@" | awk -v grey="$HOST_GREY" \
    'toupper($2) != "000000" && toupper($2) != grey {n += $1} END {print n + 0}'
}
# screen_outside FILE X Y W H: the screen, with that rectangle blacked out, into FILE.
screen_outside() {
  local file=$1 x=$2 y=$3 w=$4 h=$5
  xwd -root -silent | convert xwd:- -fill black \
    -draw "rectangle $x,$y $((x + w - 1)),$((y + h - 1))" "$file"
}
# pixels_differ A B: how many pixels two pictures differ in.
pixels_differ() { compare -metric AE "$1" "$2" null: 2>&1; }
