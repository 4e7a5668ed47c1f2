#!/usr/bin/env bash
# Measures the built page (scripts/web.sh first): the size of what a browser fetches, plain, gzip
# and brotli; the first frame over five loads, on this processor and four times slower; the idle
# page's wake-ups and busy main thread.
set -euo pipefail
cd "$(dirname "$0")/.."
node_dir=build/web/node
[ -d "$node_dir/node_modules/playwright-core" ] || { echo "run scripts/web-test.sh once first" >&2; exit 1; }

total() { local n=0; for f in "$@"; do n=$((n + $(stat -c %s "$f"))); done; echo $((n / 1024)); }
sizes() { echo "$(total "$@") KB plain, $(total "${@/%/.gz}") KB gzip, $(total "${@/%/.br}") KB brotli"; }
site=build/web/site
# Before the first frame: the page, its scripts and the program. Then the service worker and the
# manifest (icons beside them, plain); the whole character ROM only when a name needs it.
first=($site/index.html $(ls $site/*.js | grep -v service_worker) $site/vorn.wasm)
later=($site/service_worker.js $site/manifest.webmanifest)
icons=($site/icon-*.png)
echo "first load: $(sizes "${first[@]}")"
echo "whole page: $(sizes "${first[@]}" "${later[@]}"), icons $(total "${icons[@]}") KB more"
echo "with the whole character ROM: $(sizes "${first[@]}" "${later[@]}" $site/vorn_kanji.bin)"
for f in $site/vorn.wasm $site/vorn.js $site/vorn_kanji.bin; do
  echo "  $(basename "$f"): $(total "$f") KB, $(total "$f.gz") KB gzip, $(total "$f.br") KB brotli"
done

. scripts/web-serve.sh
NODE_PATH="$node_dir/node_modules" VORN_WEB_URL="$site_url" VORN_CHROMIUM="$(command -v chromium)" \
  timeout 300 node tests/e2e/web/web_bench.js </dev/null
