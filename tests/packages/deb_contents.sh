#!/usr/bin/env bash
# The Debian package's name, fields and contents: every file `cmake --install` installs, under
# /usr, with the manual page compressed as Debian wants it, the copyright file and changelog,
# and dependencies that cover every shared library its programs load.
# deb_contents.sh DEB BUILD_TREE VERSION
deb=$1 build=$2 version=$3
FLITT_SS=/usr/bin/flitt_ss
source "$(dirname "$0")/../e2e/lib.sh"

arch=$(dpkg --print-architecture)
check "the package is named flitt-ss_${version}-1_$arch.deb" \
  [ "$(basename "$deb")" = "flitt-ss_${version}-1_$arch.deb" ]

# Each line: field | the value it must have.
FIELDS=(
  "Package|flitt-ss"
  "Version|$version-1"
  "Architecture|$arch"
  "Section|x11"
  "Priority|optional"
  "Suggests|xsecurelock, xautolock, swayidle"
  "Description|flock screen saver for X11"
)
for line in "${FIELDS[@]}"; do
  IFS='|' read -r field value <<<"$line"
  actual=$(dpkg-deb -f "$deb" "$field" | head -n1)
  check "$field: $value" [ "$actual" = "$value" ]
done
check "Maintainer is a name and an address" \
  grep -qxE '[^<>]+ <[^@ ]+@[^@> ]+>' <(dpkg-deb -f "$deb" Maintainer)
description_lines=$(dpkg-deb -f "$deb" Description | wc -l)
check "the description goes on past its summary ($description_lines lines)" \
  [ "$description_lines" -gt 4 ]

root="$E2E_TMP/deb"
dpkg-deb -x "$deb" "$root"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# The packages it depends on, one a line, without their versions.
dependencies=$(tr ',|' '\n\n' <<<"$depends" | sed -E 's/\(.*\)//; s/^ +//; s/ +$//')
depends_on() { grep -qxF "$1" <<<"$dependencies"; }
for package in libc6 libfltk1.3 libx11-6 libstdc++6; do
  check "it depends on $package" depends_on "$package"
done
check "the versions come from the libraries' symbols (libc6 (>= ...))" \
  grep -qE '(^|, )libc6 \(>= [0-9.]+\)' <<<"$depends"
# owner LIBRARY: the package this machine has the library from (dpkg may know it by its
# path before /lib moved under /usr).
owner() {
  local path
  for path in "$1" "${1#/usr}" "/usr$1"; do
    dpkg-query -S "$path" 2>/dev/null | head -n1 | cut -d: -f1 && return 0
  done
  return 1
}
stripped() { ! readelf -S "$1" | grep -qE ' \.(symtab|comment) '; }
programs=$(find "$root" -type f -exec sh -c 'head -c4 "$1" | grep -q ELF' _ {} \; -print)
check "the package holds programs" [ -n "$programs" ]
for program in $programs; do
  # The libraries it names itself, found where the loader finds them.
  needed=$(readelf -d "$program" | sed -nE 's/.*\(NEEDED\).*\[(.*)\]/\1/p')
  found=$(ldd "$program")
  for soname in $needed; do
    library=$(awk -v name="$soname" '$1 == name && $2 == "=>" {print $3}' <<<"$found")
    package=$(owner "$library")
    check "${program#"$root"} loads $soname, from ${package:-no package}, a dependency" \
      depends_on "${package:-none}"
  done
  check "${program#"$root"} is stripped of its symbols and the compilers' notes" \
    stripped "$program"
done

# What `cmake --install` puts under /usr, against what the package holds.
stage="$E2E_TMP/stage"
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
doc=./usr/share/doc/flitt-ss
installed=$( (cd "$stage" && find . ! -type d) | sed -E 's|^(\./usr/share/man/man[1-9]/.*\.[1-9])$|\1.gz|')
expected=$(printf '%s\n' "$installed" "$doc/copyright" "$doc/changelog.Debian.gz" | sort)
listing=$(dpkg-deb -c "$deb")
packaged=$(awk '$1 !~ /^d/ {print $6}' <<<"$listing" | sort)
check "it holds what cmake --install installs, the manual page compressed, and its doc files" \
  [ "$expected" = "$packaged" ]
diff <(echo "$expected") <(echo "$packaged")
# every COLUMN REGEX: that column of every line of the listing matches REGEX.
every() { ! awk -v c="$1" '{print $c}' <<<"$listing" | grep -vxE -e "$2"; }
check "everything in it lies under /usr" every 6 '\./|\./usr/.*'
check "everything in it belongs to root" every 2 root/root
check "its files are rw-r--r-- or, the programs, rwxr-xr-x; its directories rwxr-xr-x" \
  every 1 '-rw-r--r--|-rwxr-xr-x|drwxr-xr-x'
for program in ./usr/bin/flitt_ss ./usr/libexec/flitt_ss/saver_flitt_ss; do
  check "$program is executable" grep -qE "^-rwxr-xr-x .* $program\$" <<<"$listing"
done

# squeezed_as_debian_wants FILE: gzip -9n made it: no name, no time stamp, best compression.
squeezed_as_debian_wants() {
  gzip -t "$1" && [ "$(od -An -tx1 -j3 -N6 "$1" | tr -d ' ')" = 000000000002 ]
}
page="$root/usr/share/man/man1/flitt_ss.1.gz"
check "the manual page is compressed with gzip -9n" squeezed_as_debian_wants "$page"
check "it is the page cmake --install writes for /usr" \
  cmp -s <(zcat "$page") "$stage/usr/share/man/man1/flitt_ss.1"
check "it names the version, ${version%.*}" \
  grep -qE "^\.TH FLITT_SS 1 .*\"flitt_ss ${version%.*}\"" <(zcat "$page")

changelog="$root/usr/share/doc/flitt-ss/changelog.Debian.gz"
check "the changelog is compressed with gzip -9n" squeezed_as_debian_wants "$changelog"
zcat "$changelog" >"$E2E_TMP/changelog"
entry() { dpkg-parsechangelog -l "$E2E_TMP/changelog" -S "$1"; }
check "its entry is flitt-ss $version-1" [ "$(entry Source) $(entry Version)" = "flitt-ss $version-1" ]
copyright="$root/usr/share/doc/flitt-ss/copyright"
check "the copyright file is in the machine-readable format" \
  [ "$(head -n1 "$copyright")" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ]
license=$(awk '/^Files: \*$/ {files = 1} files && /^License: / {print $2; exit}' "$copyright")
# licence_text NAME: the copyright file holds the text of that licence.
licence_text() { [ -n "$1" ] && grep -A1 -x "License: $1" "$copyright" | grep -q '^ '; }
check "it gives every file a licence ($license), whose text it holds" licence_text "$license"
finish
