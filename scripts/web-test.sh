#!/usr/bin/env bash
# Builds the web page, serves it on 127.0.0.1 and runs its end-to-end test in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh chromium
command -v npm >/dev/null || scripts/deps.sh npm
# The browser driver at the version and checksum of the committed lock file.
node_dir=build/web/node
if ! cmp -s tests/e2e/web/package-lock.json "$node_dir/package-lock.json" ||
   [ ! -d "$node_dir/node_modules/playwright-core" ]; then
  mkdir -p "$node_dir"
  cp tests/e2e/web/package.json tests/e2e/web/package-lock.json "$node_dir"
  (cd "$node_dir" && npm ci --no-audit --no-fund --ignore-scripts >/dev/null)
fi

scripts/web.sh

site=build/web/site
# The interpreter itself, not a wrapper script, so that the trap below stops the server.
python=$(python3 -c 'import sys; print(sys.executable)')
port=$("$python" -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
"$python" -m http.server --bind 127.0.0.1 --directory "$site" "$port" >build/web/server.log 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  "$python" -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/index.html')" \
    2>/dev/null && break
  sleep 0.1
done

NODE_PATH="$node_dir/node_modules" VORN_WEB_URL="http://127.0.0.1:$port" \
  VORN_CHROMIUM="$(command -v chromium)" VORN_WEB_SHOTS=build/web/shots \
  timeout 600 node --test-reporter=tap tests/e2e/web/web_page_test.js </dev/null
