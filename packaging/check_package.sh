#!/usr/bin/env bash
# Checks the Debian package that build_test_package.sh built and unpacked in <work>.
#   check_package.sh <work> <application id> <version>
set -euo pipefail
work=$1
id=$2
version=$3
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

# The program is built with Debian's hardening: hardening-check finds every feature ("yes"; it
# ends with 1 when a required one is missing, and says "unknown" where it cannot tell).
hardening=$(hardening-check "$root/usr/bin/payroll" 2>&1) || fail "hardening-check finds a feature missing"
echo "$hardening"
missing=$(tail -n +2 <<<"$hardening" | grep -v ': yes' || true)
[[ -n $(tail -n +2 <<<"$hardening") && -z $missing ]] || fail "hardening-check does not say yes to: $missing"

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
