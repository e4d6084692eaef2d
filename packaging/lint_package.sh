#!/usr/bin/env bash
# Runs Debian's checker on the package that build_test_package.sh built in <work>: no error, warning
# or information tag may remain but the allowed ones (a contact without an address gives two).
#   lint_package.sh <work> [allowed tag ...]
set -euo pipefail
work=$1
shift
allowed=" $* "
package=("$work"/out/*.deb)

# One line per tag: "<severity>: <package>: <tag> [<details>]"; the overridden (O:), masked (M:)
# and note (N:) lines are no findings.
# "--fail-on none": the tags decide below; lintian ends with 1 only when it cannot check.
code=0
report=$(lintian --display-info --tag-display-limit 0 --fail-on none --no-cfg "${package[0]}" 2>&1) || code=$?
echo "$report"
if ((code != 0)); then
  echo "FAIL: lintian could not check ${package[0]} (status $code)"
  exit 1
fi
status=0
while read -r severity _ tag _; do
  [[ $severity == [EWI]: ]] || continue
  if [[ $allowed != *" $tag "* ]]; then
    echo "FAIL: lintian reports $tag"
    status=1
  fi
done <<<"$report"
exit $status
