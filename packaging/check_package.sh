#!/usr/bin/env bash
# Checks the Debian package that build_test_package.sh built and unpacked in <work>; <program> is
# the unstripped program of the build, "" when the build is not hardened (debug, sanitizers).
#   check_package.sh <work> <application id> <version> <program>
set -euo pipefail
work=$1
id=$2
version=$3
program=$4
root=$work/root
package=("$work"/out/*.deb)
status=0
fail() {
  echo "FAIL: $*"
  status=1
}

echo "Installed files:"
(cd "$root" && find . -type f -printf '  /%P\n' | sort)

stray=$(find "$root" -mindepth 1 -maxdepth 1 ! -name usr -printf '/%P ')
[[ -z $stray ]] || fail "files outside /usr: $stray"

[[ -x $root/usr/bin/payroll ]] || fail "/usr/bin/payroll is missing or not executable"
module=$(find "$root/usr/lib" -path '*/payroll/payroll_pdf.so' -printf '/%P\n')
[[ $module == /*-linux-gnu/payroll/payroll_pdf.so ]] || fail "the PDF module is not in /usr/lib/<multiarch>/payroll/: ${module:-missing}"

# Debian's place for the notices, with the licence text of the embedded fonts.
grep -q "SIL OPEN FONT LICENSE Version 1.1" "$root/usr/share/doc/payroll/copyright" ||
  fail "/usr/share/doc/payroll/copyright is missing or lacks the fonts' licence"

for size in 48 128 256; do
  icon=usr/share/icons/hicolor/${size}x${size}/apps/$id.png
  kind=$(file -b "$root/$icon" 2>&1)
  [[ $kind == "PNG image data, $size x $size, "* ]] || fail "/$icon is not a $size px PNG: $kind"
done

# The menu starts the installed program, wherever PATH points.
desktop=$root/usr/share/applications/$id.desktop
exec_line=$(grep '^Exec=' "$desktop" || true)
[[ $exec_line == 'Exec="/usr/bin/payroll"' ]] || fail "the desktop entry does not start /usr/bin/payroll: $exec_line"

# Software centres show the package's version among the AppStream releases.
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/$id.metainfo.xml" ||
  fail "the AppStream metadata lists no release $version"

# The program is built with Debian's hardening: hardening-check says yes to every item (it ends
# with 1 when a required one is missing), but for two that more than the program's own flags decide:
# - stack clash: it recognises the probe loop that only a function with a frame over a page has,
#   and without one says "unknown" (never "no");
# - control flow: the linker marks the program (IBT, SHSTK) only when every object it links is
#   marked; Debian 12's C start-up files (Scrt1.o, crti.o) are not, so where they are not, "no" is
#   expected (forcing the mark with -z ibt would claim an _init without its landing instruction).
if [[ -n $program ]]; then
  hardening=$(hardening-check "$root/usr/bin/payroll" 2>&1) || true
  echo "$hardening"
  startup_marked=no
  readelf -n "$(gcc -print-file-name=Scrt1.o)" 2>/dev/null | grep -q 'IBT, SHSTK' && startup_marked=yes
  items=$(tail -n +2 <<<"$hardening")
  [[ -n $items ]] || fail "hardening-check gave no report"
  while IFS= read -r item; do
    [[ $item == *': yes'* ]] && continue
    [[ $item == ' Stack clash protection: unknown'* ]] && continue
    [[ $item == ' Control flow integrity: no'* && $startup_marked == no ]] && continue
    fail "hardening-check:$item"
  done <<<"$items"
  # Those two flags are in the program's own code all the same: every C++ unit of the unstripped
  # program names them among its compiler's switches.
  units=$(readelf --debug-dump=info --dwarf-depth=1 "$program" 2>/dev/null | grep 'DW_AT_producer.*GNU C++' || true)
  unflagged=$(grep -v -e '-fstack-clash-protection.*-fcf-protection' <<<"$units" || true)
  [[ -n $units && -z $unflagged ]] || fail "a unit of $program is built without -fstack-clash-protection or -fcf-protection"
else
  echo "Not a hardened build: hardening-check skipped"
fi

for page in usr/share/man/man1/payroll.1.gz usr/share/doc/payroll/changelog.gz; do
  [[ $(file -b "$root/$page") == "gzip compressed data, max compression, from Unix"* ]] ||
    fail "/$page is missing or not compressed without a name or time: $(file -b "$root/$page")"
done
grep -q "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" "$root/usr/share/doc/payroll/copyright" ||
  fail "/usr/share/doc/payroll/copyright is not in Debian's machine-readable format"

depends=$(dpkg-deb -f "${package[0]}" Depends)
echo "Depends: $depends"
for needed in libqt6widgets6 libqt6sql6 libsqlite3-0 libqt6sql6-sqlite; do
  [[ ", $depends," == *", $needed "* || ", $depends," == *", $needed,"* ]] || fail "the package does not depend on $needed"
done

exit $status
