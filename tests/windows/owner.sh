#!/usr/bin/env bash
# flitt_ss.scr's dialog asked for by another program's window (/c:<HWND>, the winprobe aid's),
# modal to it as the system's own savers' dialogs are: the owner takes no input while the dialog
# is open and has it back whichever way the dialog ends; the owner's destruction ends the
# dialog, saving nothing.
source "$(dirname "$0")/lib.sh"

KEPT=$'[Config]\nFlitts=45\nSize=8\nWasps=3'
# owned HOW: starts winprobe as the owner of the dialog, which it ends HOW once $RELEASE
# exists (none: the test ends it); waits until the dialog has the keyboard, with 99 typed
# into its first edit. OUT holds what winprobe says, OWNER_PID is its process.
owned() {
  OUT="$E2E_TMP/owner.out" RELEASE="$E2E_TMP/release"
  rm -f "$OUT" "$RELEASE"
  printf '%s\n' "$KEPT" >"$INI"
  xdotool mousemove 20 20
  winprobe owner "$(windows_path "$FLITT_SCR")" Configuration "$1" "$(windows_path "$RELEASE")" \
    >"$OUT" &
  OWNER_PID=$!
  poll 30 grep -qs '^owned' "$OUT" && DIALOG=$(visible_window Configuration 10) &&
    takes_keys "$DIALOG" && retype 99
}
# owner_says TEXT: winprobe has ended (with status 0) and said that.
owner_says() { wait "$OWNER_PID" && grep -q "$1" "$OUT"; }

mkdir -p "$(dirname "$INI")"
SAVED=$'[Config]\nFlitts=99\nSize=8\nWasps=3'
# Each way the dialog ends, "WAY HOW FILE": the test's key or click (HOW none), or what winprobe
# sends (what the close button sends; what taskkill sends to every window of the program; a
# quit message to the dialog's thread), and whether the typed value is saved or the file kept.
WAYS=(
  "ok none saved"
  "cancel none kept"
  "escape none kept"
  "close close kept"
  "taskkill taskkill kept"
  "quit quit kept"
)
for entry in "${WAYS[@]}"; do
  read -r way how file <<<"$entry"
  owned "$how"
  check "$way: the dialog opens owned, the owner disabled" grep -q 'owned, owner disabled' "$OUT"
  click_in "$(visible_window 'Owner host' 5)" "100 50"  # a click the owner must not take
  takes_keys "$DIALOG"
  case $way in
    ok) click_in "$DIALOG" "$OK_BUTTON" ;;
    cancel) click_in "$DIALOG" "$CANCEL_BUTTON" ;;
    escape) xdotool key Escape ;;
    *) touch "$RELEASE" ;;
  esac
  check "$way: the dialog ends, the owner enabled again, and it took no click" \
    owner_says 'ended, owner enabled, 0 clicks'
  if [ "$file" = saved ]; then
    check "$way: the typed value is saved" file_is "$SAVED"
  else
    check "$way: the file is kept" file_is "$KEPT"
  fi
done

# The owner's window destroyed: the dialog ends at once, and saves nothing.
owned destroy
touch "$RELEASE"
check "the owner destroyed, the dialog ends" owner_says 'ended, owner gone'
check "saving nothing" file_is "$KEPT"
finish
