#!/usr/bin/env bash
# The installed program: installs the build into a scratch prefix and checks what lands where:
# the executable and its screen-saver description, the screen locker's saver module, the
# desktop entries (valid, and their commands open what they promise), the icons at every
# size, and the manual page.
source "$(dirname "$0")/lib.sh"

prefix="$E2E_TMP/prefix"
cmake --install "${FLITT_BUILD:?FLITT_BUILD must name the build tree}" --prefix "$prefix" >/dev/null
FLITT_SS="$prefix/bin/flitt_ss"
applications="$prefix/share/applications"
menu_entry="$applications/flitt_ss.desktop"
saver_entry="$applications/screensavers/flitt_ss.desktop"
description="SCRNSAVE : Dorevo Dovedi Virov"

check "the executable is installed" test -x "$FLITT_SS"
check "the executable carries the description in a section of its own" \
  bash -c "readelf -p .scrnsave '$FLITT_SS' | grep -qF '$description'"

module="$prefix/libexec/flitt_ss/saver_flitt_ss"
check "the screen locker's saver module is installed" test -x "$module"
# Refused before any display is opened: the module ran the installed executable with /S.
refusal=$(XSCREENSAVER_WINDOW=junk "$module" 2>&1)
check "the module runs the installed flitt_ss /S, in the window the locker names" \
  [ "$refusal" = "flitt_ss: XSCREENSAVER_WINDOW 'junk' is not a window id" ]
ln -s "$module" "$prefix/saver_link"
refusal=$(XSCREENSAVER_WINDOW=junk "$prefix/saver_link" 2>&1)
check "the module finds the executable when started through a link" \
  [ "$refusal" = "flitt_ss: XSCREENSAVER_WINDOW 'junk' is not a window id" ]
# A copy of the module where a locker looks for its modules runs the installed program, before
# another flitt_ss on PATH; with the installation moved away, the one on PATH, and the moved
# installation's own module still its own.
copy="$E2E_TMP/modules/saver_flitt_ss"
decoy="$E2E_TMP/decoy/flitt_ss"
mkdir -p "$(dirname "$copy")" "$(dirname "$decoy")"
cp "$module" "$copy"
printf '#!/bin/sh\necho another flitt_ss\n' >"$decoy"
chmod +x "$decoy"
refusal=$(XSCREENSAVER_WINDOW=junk PATH="$(dirname "$decoy"):$PATH" "$copy" 2>&1)
check "a copy of the module elsewhere runs the installed flitt_ss" \
  [ "$refusal" = "flitt_ss: XSCREENSAVER_WINDOW 'junk' is not a window id" ]
mv "$prefix" "$prefix.moved"
refusal=$(XSCREENSAVER_WINDOW=junk PATH="$prefix.moved/bin:$PATH" "$copy" 2>&1)
check "with the installation moved away, the copy runs the flitt_ss on PATH" \
  [ "$refusal" = "flitt_ss: XSCREENSAVER_WINDOW 'junk' is not a window id" ]
refusal=$(XSCREENSAVER_WINDOW=junk PATH="$(dirname "$decoy"):$PATH" \
  "$prefix.moved/libexec/flitt_ss/saver_flitt_ss" 2>&1)
check "the moved installation's module runs its own flitt_ss" \
  [ "$refusal" = "flitt_ss: XSCREENSAVER_WINDOW 'junk' is not a window id" ]
mv "$prefix.moved" "$prefix"

# entry_value FILE GROUP KEY: the value of KEY in that group of a desktop entry.
entry_value() {
  awk -v group="[$2]" -v key="$3" '
    /^\[/ { in_group = ($0 == group); next }
    in_group && index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }' "$1"
}
# entry_is FILE GROUP KEY VALUE: that key has exactly that value.
entry_is() { [ "$(entry_value "$1" "$2" "$3")" = "$4" ]; }

# Every entry installed, in any directory under applications, is valid.
entries=$(find "$applications" -name '*.desktop' | sort)
check "both desktop entries are installed" [ "$(wc -l <<<"$entries")" -eq 2 ]
for entry in "$menu_entry" "$saver_entry"; do
  check "${entry#"$prefix/"} is installed" test -f "$entry"
done
for entry in $entries; do
  check "${entry#"$prefix/"} passes desktop-file-validate" desktop-file-validate "$entry"
done

# Each line: entry | key | value it must have in its main group ("" for a key it must not have).
ENTRY_KEYS=(
  "$menu_entry|Name|Dorevo Dovedi Virov"
  "$menu_entry|GenericName|Screen saver settings"
  "$menu_entry|Categories|Settings;DesktopSettings;"
  "$menu_entry|Icon|flitt_ss"
  "$menu_entry|StartupWMClass|flitt_ss"
  "$menu_entry|NoDisplay|"
  "$menu_entry|Hidden|"
  "$menu_entry|OnlyShowIn|"
  "$menu_entry|NotShowIn|"
  "$saver_entry|Name|Dorevo Dovedi Virov"
  "$saver_entry|Comment|$description"
  "$saver_entry|Exec|flitt_ss /S"
  "$saver_entry|Icon|flitt_ss"
  "$saver_entry|StartupWMClass|flitt_ss"
  "$saver_entry|NoDisplay|true"
)
for line in "${ENTRY_KEYS[@]}"; do
  IFS='|' read -r entry key value <<<"$line"
  what="${entry#"$applications/"}: $key=$value"
  [ -n "$value" ] || what="${entry#"$applications/"}: no $key"
  check "$what" entry_is "$entry" "Desktop Entry" "$key" "$value"
done

window_appears() { visible_window "$1" 5 >/dev/null; }
# has_class NAME CLASS: the mapped window of that name has CLASS as its WM_CLASS name and
# class, which is what a task bar matches with an entry's StartupWMClass.
has_class() {
  local id
  id=$(visible_window "$1" 1) &&
    [ "$(xprop -id "$id" -notype WM_CLASS)" = "WM_CLASS = \"$2\", \"$2\"" ]
}
# Each line: entry | group | the window its command opens. The command is run as a launcher
# would, from the installed directory, with the pointer away from the screen's edges.
LAUNCHES=(
  "$menu_entry|Desktop Entry|Configuration"
  "$menu_entry|Desktop Action start|$SAVER_NAME"
  "$saver_entry|Desktop Entry|$SAVER_NAME"
  "$saver_entry|Desktop Action configure|Configuration"
)
for line in "${LAUNCHES[@]}"; do
  IFS='|' read -r entry group window <<<"$line"
  what="${entry#"$applications/"} [$group]"
  read -r command arguments <<<"$(entry_value "$entry" "$group" Exec)"
  check "$what runs the installed program" test -x "$prefix/bin/$command"
  xdotool mousemove 20 20
  # shellcheck disable=SC2086  # a desktop entry's arguments are split at blanks
  start_program $arguments
  check "$what opens the $window window" window_appears "$window"
  class=$(entry_value "$entry" "Desktop Entry" StartupWMClass)
  check "$what: the window's class is the entry's StartupWMClass, $class" has_class "$window" "$class"
  xdotool key Escape
  check "$what: Escape ends it with status 0" ends_with_zero 5
  stop_program
done

# The icons: a PNG of its own size for each size, and the scalable one renders.
for size in 16 32 48 64 128; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/flitt_ss.png"
  check "the ${size}x${size} icon is a PNG of that size" \
    [ "$(identify -format '%m %wx%h' "$icon" 2>/dev/null)" = "PNG ${size}x${size}" ]
done
scalable="$prefix/share/icons/hicolor/scalable/apps/flitt_ss.svg"
check "the scalable icon renders at 48 x 48" \
  bash -c "rsvg-convert -w 48 -h 48 '$scalable' | identify -format '%wx%h' - | grep -qx 48x48"

# The manual page: where man finds it, rendered without a warning, with a whatis line and
# the sections a reader looks for.
page="$prefix/share/man/man1/flitt_ss.1"
check "the manual page is installed" test -f "$page"
man_warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
check "man renders it without warnings" [ -z "$man_warnings" ]
[ -z "$man_warnings" ] || printf '%s\n' "$man_warnings"
check "groff finds nothing to warn about" [ -z "$(groff -ww -z -man "$page" 2>&1)" ]
check "its NAME line gives whatis its summary" \
  bash -c "lexgrog '$page' | grep -qF '\"flitt_ss - Dorevo Dovedi Virov'"
check "every installed path in it is filled in" bash -c "! grep -q '@[A-Z_]*@' '$page'"
rendered=$(MANWIDTH=80 man -l "$page" 2>/dev/null)
for section in SYNOPSIS MODES "THE EDGE STRIP" "ONE COPY AT A TIME" "SETTINGS FILE" \
               "RUNNING IT WHEN IDLE" "INSIDE A SCREEN LOCKER" FILES "EXIT STATUS"; do
  check "the manual page has the section $section" grep -qx "$section" <<<"$rendered"
done
check "it names the installed xidle command line" \
  grep -qF "xidle -no -timeout 600 -program '$prefix/bin/flitt_ss /S'" <<<"$rendered"
# Every path in the page that lies in the installation names an installed file (read from a
# rendering wide enough that no path is broken).
named=$(MANWIDTH=1000 man -l "$page" 2>/dev/null | grep -oE "$prefix/[^ ']+" | sort -u)
check "it names installed paths" [ -n "$named" ]
for path in $named; do
  check "the path it names, ${path#"$prefix/"}, is installed" test -e "$path"
done
finish
