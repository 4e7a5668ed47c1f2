#!/usr/bin/env bash
# Builds the web page into build/web/site (index.html, vorn_page.js, vorn.js, vorn.wasm).
# The character ROM and the data files come from a native build in build/web/native.
set -euo pipefail
cd "$(dirname "$0")/.."

missing=()
command -v emcc >/dev/null || missing+=(emscripten)
command -v cmake >/dev/null || missing+=(cmake)
command -v c++ >/dev/null || missing+=(g++)
[ -f /usr/share/unifont/unifont_jp.hex ] || missing+=(unifont)
[ -f /usr/include/png.h ] || missing+=(libpng-dev)
if ((${#missing[@]})); then
  if [ "$(id -u)" -ne 0 ]; then
    echo "web.sh: missing ${missing[*]}; install them with apt-get (as root)" >&2
    exit 1
  fi
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null
fi
# Debian's emscripten finds its node modules (acorn) only here.
export NODE_PATH=/usr/share/nodejs
jobs=$(nproc)

native=build/web/native
cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=Release -DVORN_SDL=OFF -DVORN_TESTS=OFF \
  -DVORN_BENCH=OFF >/dev/null
cmake --build "$native" -j "$jobs" --target vorn_charrom_data vorn_data

cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
echo "web.sh: the page is in build/web/site"
