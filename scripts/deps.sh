#!/usr/bin/env bash
# Installs the Debian packages named on the command line, or else those that vorn builds, runs
# and tests with, where they are missing.
set -euo pipefail

packages=("$@")
if [ ${#packages[@]} -eq 0 ]; then
  packages=(
    build-essential cmake pkg-config clang clang-format
    libcpp-httplib-dev libboost-dev libssl-dev nlohmann-json3-dev libsqlite3-dev libpqxx-dev postgresql nginx wrk
    libsdl2-dev libx11-dev libpng-dev unifont
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    xvfb xauth xdotool openbox wmctrl sox desktop-file-utils appstream lintian systemd
    retroarch-dev libboost-context-dev retroarch imagemagick
  )
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null; then
  sudo=(sudo)
else
  echo "These Debian packages are missing and there is no sudo: ${missing[*]}" >&2
  echo "Install them as root (apt-get install ${missing[*]}) and run this again." >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq </dev/null
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
