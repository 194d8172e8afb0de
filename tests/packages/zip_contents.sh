#!/usr/bin/env bash
# The Windows zip: flitt_ss.scr as the build made it, with its version, beside a plain-text
# read-me with Windows line ends that says how to install it, open its settings and find
# its settings file.
# zip_contents.sh ZIP FLITT_SS_SCR WINDRES VERSION
zip=$1 scr=$2 windres=$3 version=$4
export FLITT_SS=$scr XPROBE=/nonexistent/xprobe  # lib.sh's tally only: nothing is run
source "$(dirname "$0")/../e2e/lib.sh"

folder=flitt-ss-$version-windows-x64
check "the zip is named $folder.zip" [ "$(basename "$zip")" = "$folder.zip" ]
files=$(unzip -Z1 "$zip" | grep -v '/$' | sort)
unzip -l "$zip"
check "it holds flitt_ss.scr and README.txt in the folder $folder, and nothing else" \
  [ "$files" = "$(printf '%s\n' "$folder/README.txt" "$folder/flitt_ss.scr")" ]

unzip -q "$zip" -d "$E2E_TMP"
packed="$E2E_TMP/$folder/flitt_ss.scr"
check "its flitt_ss.scr is the one the build made" cmp -s "$packed" "$scr"
resources=$("$windres" -J coff -i "$packed" -O rc 2>/dev/null)
IFS=. read -r major minor patch <<<"$version"
for line in "FILEVERSION $major, $minor, $patch, 0" "PRODUCTVERSION $major, $minor, $patch, 0" \
            "VALUE \"FileVersion\", \"$major.$minor\"" "VALUE \"ProductVersion\", \"$major.$minor\""; do
  check "its version resource has $line" grep -qF "$line" <<<"$resources"
done

readme="$E2E_TMP/$folder/README.txt"
count() { tr -cd "$1" <"$readme" | wc -c; }
crlf_lines=$(grep -c $'\r$' "$readme")
# Windows line ends only: as many CRs as LFs, each CR ending a line.
windows_lines() { [ "$crlf_lines" -gt 10 ] && [ "$(count '\n')" -eq "$crlf_lines" ] &&
                    [ "$(count '\r')" -eq "$crlf_lines" ]; }
check "every line of the read-me ends in CR LF ($crlf_lines lines)" windows_lines
ascii() { ! LC_ALL=C grep -q '[^[:print:][:space:]]' "$readme"; }
check "it is plain ASCII text" ascii
check "no line is wider than 80 columns" [ "$(tr -d '\r' <"$readme" | wc -L)" -le 80 ]
for words in "Dorevo Dovedi Virov $major.$minor" "right-click flitt_ss.scr and choose Install" \
             'C:\Windows' "Settings button" "choosing Configure" '%APPDATA%\FLITT_SS.INI'; do
  check "it says \"$words\"" grep -qiF "$words" <(tr -d '\r' <"$readme" | tr '\n' ' ' | tr -s ' ')
done
finish
