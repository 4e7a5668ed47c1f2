#!/usr/bin/env bash
# Builds the game alone (no tests, no benchmarks) in build/play and starts it in a window;
# extra arguments go to the game. Installs only the Debian packages the game needs.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh build-essential cmake pkg-config libsdl2-dev libpng-dev unifont
cmake -S . -B build/play -DCMAKE_BUILD_TYPE=Release -DVORN_TESTS=OFF -DVORN_BENCH=OFF >/dev/null
cmake --build build/play -j "$(nproc)"
exec build/play/vorn "$@"
