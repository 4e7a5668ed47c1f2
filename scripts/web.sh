#!/usr/bin/env bash
# Builds the web page into build/web/site: the page, its scripts, the program (vorn.js,
# vorn.wasm), the manifest and icons, the service worker, and a .gz and .br beside each file.
# The character ROM, the step table, the data files, the icons and the page's words come from a
# native build in build/web/native.
set -euo pipefail
cd "$(dirname "$0")/.."

# The native half needs what the native build needs; the web half needs emscripten.
scripts/deps.sh build-essential cmake libpng-dev unifont emscripten brotli zopfli
# Debian's emscripten finds its node modules (acorn) only here.
export NODE_PATH=/usr/share/nodejs
jobs=$(nproc)

native=build/web/native
cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=Release -DVORN_WERROR=OFF -DVORN_SDL=OFF -DVORN_TESTS=OFF \
  -DVORN_BENCH=OFF >/dev/null
cmake --build "$native" -j "$jobs" --target vorn_charrom_data vorn_charrom_web_data vorn_blep_data \
  vorn_data vorn_icons vorn_page_words

cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
echo "web.sh: the page is in build/web/site"
