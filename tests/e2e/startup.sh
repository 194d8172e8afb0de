#!/usr/bin/env bash
# Start-up: the argument picks saver or dialog, the screen's edge strip and a running copy
# make the program end at once. Runs on a 640 x 480 screen.
source "$(dirname "$0")/lib.sh"

# window_of ARGS...: which window the program opens for these arguments.
window_of() {
  xdotool mousemove 100 100
  start_program "$@"
  if visible_window "$SAVER_NAME" 3 >/dev/null; then
    echo saver
  elif visible_window Configuration 1 >/dev/null; then
    echo dialog
  else
    echo none
  fi
  stop_program
}

# Each line: the arguments (a blank-separated list; "-" for none) | the window that opens.
ARGUMENTS=(
  "/S|saver"
  "/s|saver"
  "/S extra words|saver"
  "-|dialog"
  "/S2|dialog"
  "-s|dialog"
  "s|dialog"
  "/C|dialog"
  "/C /S|dialog"
)
for line in "${ARGUMENTS[@]}"; do
  IFS='|' read -r args expected <<<"$line"
  [ "$args" = - ] && args=
  # shellcheck disable=SC2086 # a list of arguments
  check "arguments '$args' open the $expected" [ "$(window_of $args)" = "$expected" ]
done

# ends_at_once X Y ARGS...: with the pointer at X,Y the program ends quickly, showing nothing.
ends_at_once() {
  local x=$1 y=$2; shift 2
  xdotool mousemove "$x" "$y"
  start_program "$@"
  ends_with_zero 3 && no_visible_window "$SAVER_NAME" && no_visible_window Configuration
}
for args in /S ""; do
  check "pointer at 620,10 with '$args': ends at once" ends_at_once 620 10 $args
  check "pointer at 10,460 with '$args': ends at once" ends_at_once 10 460 $args
  check "pointer at 639,479 with '$args': ends at once" ends_at_once 639 479 $args
done
xdotool mousemove 619 459
start_program /S
check "pointer at 619,459: the saver starts" visible_window "$SAVER_NAME" 3
stop_program

# A running copy keeps a second one, in either mode, from doing anything.
second_copy_ends() {
  local first=$1 second=$2 first_window=$3
  xdotool mousemove 100 100
  start_program $first
  local first_pid=$PROGRAM_PID
  visible_window "$first_window" 3 >/dev/null || { stop_program; return 1; }
  "$FLITT_SS" $second &
  PROGRAM_PID=$!
  local result=0
  ends_with_zero 3 || result=1
  PROGRAM_PID=$first_pid
  program_running || result=1
  stop_program
  return $result
}
check "a running dialog keeps a saver from starting" second_copy_ends "" /S Configuration
check "a running saver keeps a dialog from opening" second_copy_ends /S "" "$SAVER_NAME"
check "a running saver keeps a second saver from starting" second_copy_ends /S /S "$SAVER_NAME"
finish
