#!/usr/bin/env bash
# Builds the game alone (the program and its data files: no hall, no libretro core, no tests, no
# benchmarks) in build/play and starts it in a window; extra arguments go to the game. Installs
# only the Debian packages the game needs. The build speaks only when it fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh build-essential cmake pkg-config libsdl2-dev libpng-dev unifont \
  libcpp-httplib-dev nlohmann-json3-dev
mkdir -p build/play
log=build/play/build.log
if ! { cmake -S . -B build/play -DCMAKE_BUILD_TYPE=Release -DVORN_TESTS=OFF -DVORN_BENCH=OFF \
         -DVORN_HALL=OFF &&
       cmake --build build/play -j "$(nproc)" --target vorn vorn_data; } >"$log" 2>&1; then
  tail -n 30 "$log" >&2
  echo "play.sh: the build failed; all it said is in $log" >&2
  exit 1
fi
exec build/play/vorn "$@"
