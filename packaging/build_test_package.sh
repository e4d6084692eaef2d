#!/usr/bin/env bash
# Builds the Debian package into <work>/out and unpacks it into <work>/root, as dpkg would install it.
#   build_test_package.sh <CPackConfig.cmake> <work>
set -euo pipefail
config=$1
work=$2

rm -rf "$work"
mkdir -p "$work"
if ! cpack -G DEB --config "$config" -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  exit 1
fi
packages=("$work"/out/*.deb)
if [[ ${#packages[@]} -ne 1 || ! -f ${packages[0]} ]]; then
  echo "expected one package in $work/out, found: ${packages[*]}"
  exit 1
fi
dpkg -x "${packages[0]}" "$work/root"
