#!/usr/bin/env bash
# GET /api/top of a vorn-hall on loopback under wrk: requests/s and latency percentiles at
# CONNECTIONS connections for SECONDS, over a SQLite file of its own.
#   tests/bench/hall/top_bench.sh [BUILD_DIR] [CONNECTIONS] [SECONDS]
set -euo pipefail
build=${1:-build/default}
connections=${2:-64}
seconds=${3:-10}
command -v wrk >/dev/null || { echo "top_bench: wrk is missing (Debian package wrk)" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'kill "$hall" 2>/dev/null; wait "$hall" 2>/dev/null; rm -rf "$scratch"' EXIT
"$build/src/hall/vorn-hall" --db "$scratch/hall.sqlite" --listen 127.0.0.1:0 >"$scratch/out" 2>&1 &
hall=$!
for _ in $(seq 100); do
  grep -q 'listening on' "$scratch/out" && break
  sleep 0.05
done
url=$(grep -o 'http://127.0.0.1:[0-9]*/' "$scratch/out")
wrk -t 4 -c "$connections" -d "${seconds}s" --latency "${url}api/top?limit=10"
