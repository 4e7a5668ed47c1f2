#!/usr/bin/env bash
# Measures the built page (scripts/web.sh first): the size of what a browser fetches, plain, gzip
# and brotli; the first frame over five loads; the idle page's wake-ups and busy main thread.
set -euo pipefail
cd "$(dirname "$0")/.."
node_dir=build/web/node
[ -d "$node_dir/node_modules/playwright-core" ] || { echo "run scripts/web-test.sh once first" >&2; exit 1; }

total() { local n=0; for f in "$@"; do n=$((n + $(stat -c %s "$f"))); done; echo $((n / 1024)); }
fetched=(build/web/site/*.html build/web/site/*.js build/web/site/*.wasm build/web/site/*.webmanifest)
echo "page: $(total "${fetched[@]}") KB plain, $(total "${fetched[@]/%/.gz}") KB gzip," \
     "$(total "${fetched[@]/%/.br}") KB brotli (icons $(total build/web/site/*.png) KB more)"
for f in build/web/site/vorn.wasm build/web/site/vorn.js; do
  echo "  $(basename "$f"): $(total "$f") KB, $(total "$f.gz") KB gzip, $(total "$f.br") KB brotli"
done

. scripts/web-serve.sh
NODE_PATH="$node_dir/node_modules" VORN_WEB_URL="$site_url" VORN_CHROMIUM="$(command -v chromium)" \
  timeout 300 node tests/e2e/web/web_bench.js </dev/null
