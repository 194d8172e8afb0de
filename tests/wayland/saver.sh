#!/usr/bin/env bash
# The saver in a Wayland session: both outputs covered with the flock drawn; what ends it
# (keys, the left, right and middle buttons, the pointer more than 5 pixels away on either
# axis, measured in the layout across outputs) and what does not (other buttons, the wheel, a
# 5-pixel move, the release of a key held as it started).
source "$(dirname "$0")/lib.sh"

start_sway || { fail "sway starts"; finish; exit; }
start_pointer || fail "the virtual pointer connects"

# start_saver X Y: the pointer resting at X,Y, the saver started and covering both outputs.
start_saver() {
  pointer move "$1" "$2"
  start_program /S
  poll 5 covered HEADLESS-1 && poll 5 covered HEADLESS-2
}

start_saver 300 300
for output in "${OUTPUT_NAMES[@]}"; do
  check "$output is covered: no pixel of the background shows" covered "$output"
done
check "the flock is drawn" poll 3 flock_drawn HEADLESS-1
check "/S ran the Wayland saver: its executable is the process" \
  [ "$(cat "/proc/$PROGRAM_PID/comm" 2>/dev/null)" = flitt_ss-waylan ]
stop_program

# Each line: where the pointer rests | what the test does | whether that ends the saver.
CASES=(
  "300 300|key a|ends"
  "300 300|key Escape|ends"
  "300 300|key Shift_L|ends"
  "300 300|click left|ends"
  "300 300|click right|ends"
  "300 300|click middle|ends"
  "300 300|click side|runs"
  "300 300|wheel 3|runs"
  "300 300|move 306 300|ends"
  "300 300|move 300 294|ends"
  "300 300|move 305 305|runs"
  "300 300|move 295 295|runs"
  "1020 300|move 1025 305|runs"
  "1020 300|move 1026 300|ends"
)
for line in "${CASES[@]}"; do
  IFS='|' read -r rest action outcome <<<"$line"
  read -r x y <<<"$rest"
  read -r verb argument <<<"$action"
  start_saver "$x" "$y" || fail "the saver covers both outputs with the pointer at $rest"
  sleep 0.3
  case $verb in
    key) as_user wtype -s 200 -k "$argument" ;;
    click) pointer click "$argument" ;;
    wheel) pointer wheel "$argument" ;;
    move) pointer move $argument ;;
  esac
  if [ "$outcome" = ends ]; then
    check "pointer at $rest, $action: ends with status 0" ends_with 0 3
  else
    check "pointer at $rest, $action: goes on" still_running 1
  fi
  stop_program
done

# The Enter that started it is held as the saver takes the keyboard: its release is not the
# user's doing here; a key pressed after it ends the saver.
as_user wtype -s 200 -P Return -s 1500 -p Return &
held=$!
sleep 0.5
start_saver 300 300
wait "$held"
check "the release of the key held as it started: goes on" still_running 0.5
as_user wtype -s 200 -k a
check "then a key press ends it with status 0" ends_with 0 3
finish
