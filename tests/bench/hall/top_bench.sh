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
. "$(dirname "$0")/../bench_start.sh"
trap 'kill "$hall_pid" 2>/dev/null; wait "$hall_pid" 2>/dev/null; rm -rf "$scratch"' EXIT
start_hall "$scratch/out" "$build/src/hall/vorn-hall" --db "$scratch/hall.sqlite" \
  --listen 127.0.0.1:0
url=$hall_url
wrk -t 4 -c "$connections" -d "${seconds}s" --latency "${url}api/top?limit=10"
