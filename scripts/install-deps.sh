#!/usr/bin/env bash
# Installs what the build, the program and the tests need, and only what is missing.
# Debian packages through apt-get; the Cairo typeface through npm (it is not packaged by Debian).
# With the argument "fuzz", also clang and its libFuzzer runtime, which only make fuzz needs.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-pdf-dev libqt6sql6-sqlite qt6-translations-l10n libgl-dev
  nlohmann-json3-dev libsqlite3-dev
  fonts-hosny-amiri fonts-liberation2 fonts-material-design-icons-iconfont
  sqlite3 xvfb xauth nodejs npm poppler-utils
  desktop-file-utils appstream dpkg-dev file python3-fonttools lintian devscripts
)
if [[ ${1:-} == fuzz ]]; then
  packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  # npm ships with some Node.js installs outside Debian's packages: accept the command.
  if [[ $p == nodejs || $p == npm ]] && command -v "${p/nodejs/node}" >/dev/null 2>&1; then continue; fi
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  [[ $(id -u) -eq 0 ]] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Cairo: complete static TTFs (Latin and Arabic in one file) with their licence.
cairo_dir=.deps/cairo
cairo_version=0.4.2
if [[ ! -f $cairo_dir/Cairo-Regular.ttf || ! -f $cairo_dir/Cairo-Bold.ttf || ! -f $cairo_dir/OFL.txt ]]; then
  echo "Fetching the Cairo typeface"
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  (cd "$tmp" && npm pack --loglevel=error "@expo-google-fonts/cairo@$cairo_version" >/dev/null)
  tar -xzf "$tmp"/expo-google-fonts-cairo-*.tgz -C "$tmp"
  mkdir -p "$cairo_dir"
  cp "$tmp/package/400Regular/Cairo_400Regular.ttf" "$cairo_dir/Cairo-Regular.ttf"
  cp "$tmp/package/700Bold/Cairo_700Bold.ttf" "$cairo_dir/Cairo-Bold.ttf"
  cp "$tmp/package/LICENSE_FONT" "$cairo_dir/OFL.txt"
fi
