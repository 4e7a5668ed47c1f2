#!/usr/bin/env bash
# Builds the web page, serves it on 127.0.0.1 and runs its end-to-end tests in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh chromium
command -v npm >/dev/null || scripts/deps.sh npm
# The browser driver and Lighthouse at the versions and checksums of the committed lock file.
node_dir=build/web/node
if ! cmp -s tests/e2e/web/package-lock.json "$node_dir/package-lock.json" ||
   [ ! -d "$node_dir/node_modules/playwright-core" ]; then
  mkdir -p "$node_dir"
  cp tests/e2e/web/package.json tests/e2e/web/package-lock.json "$node_dir"
  (cd "$node_dir" && npm ci --no-audit --no-fund --ignore-scripts >/dev/null)
fi

scripts/web.sh
# The hall's test serves the page from vorn-hall and replays headless: both from the native half.
scripts/deps.sh pkg-config libcpp-httplib-dev libboost-dev nlohmann-json3-dev libsqlite3-dev libpqxx-dev
native=build/web/native
cmake --build "$native" -j "$(nproc)" --target vorn vorn-hall

. scripts/web-serve.sh

# One file at a time: the page runs on the wall clock, and browsers side by side would slow it.
# VORN_WEB_TESTS names some of them (e.g. "phone holds"); all by default.
status=0
for name in ${VORN_WEB_TESTS:-web_page language phone keyboard holds lighthouse storage gamepad screens hall}; do
  NODE_PATH="$node_dir/node_modules" VORN_WEB_URL="$site_url" VORN_WEB_SITE="$site" \
    VORN_HALL_BINARY="$native/src/hall/vorn-hall" VORN_BINARY="$native/vorn" \
    VORN_GAME_DATA="$native/data" \
    VORN_CHROMIUM="$(command -v chromium)" VORN_WEB_SHOTS="${VORN_WEB_SHOTS:-build/web/shots}" \
    timeout 600 node --test-reporter=tap "tests/e2e/web/${name}_test.js" </dev/null || status=1
done
exit $status
