#!/usr/bin/env bash
# Checks the formatting, builds vorn and runs every test: once optimised, once under ASan and UBSan, then the web page
# in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
echo "== format"
scripts/format-check.sh
jobs=$(nproc)
for preset in default asan; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs" </dev/null
done
echo "== web"
scripts/web-test.sh
