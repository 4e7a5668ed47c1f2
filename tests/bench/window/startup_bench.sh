#!/usr/bin/env bash
# Time to the first picture under Xvfb, median of STARTS (10) starts each, side by side: vorn
# as it starts by default (renderer = auto) with the GL probe's answer kept from an earlier
# start, the same with no kept answer (every start asks the driver, as before it was kept),
# vorn with --renderer software, and a bare SDL2 window surface of the same size (SDL's own
# surface, as vorn's surface path draws; and through SDL's default accelerated framebuffer). A start is
# timed from just before exec to the first present the program logs (VORN_PRESENT_LOG).
#
# Usage: startup_bench.sh [BUILD_DIR]   (default: build/default of this checkout)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
. "$here/../bench_start.sh"
build=$(cd "${1:-$here/../../../build/default}" && pwd)
starts=${STARTS:-10}
vorn=$build/vorn
bare=$build/tests/bench/window/window_bare_program

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

start_xvfb 1920x1200x24
pids+=("$xvfb_pid")
export SDL_AUDIODRIVER=dummy
mkdir -p "$work/game" "$work/config" "$work/state" "$work/cache"
cp "$build"/data/vorn.* "$work/game/"
export XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state XDG_CACHE_HOME=$work/cache
export HOME=$work

# One start: milliseconds from exec to the first logged present; the program is then ended.
first_picture() {
  rm -f "$work/presents" "$work/t0"
  mkfifo "$work/presents"
  VORN_PRESENT_LOG=$work/presents python3 -c '
import os, sys, time
open(sys.argv[1], "w").write(str(time.monotonic_ns()))
os.execv(sys.argv[2], sys.argv[2:])' "$work/t0" "$@" >/dev/null 2>&1 &
  local pid=$! present=
  # The log is a pipe: its first line comes with the first present, read as it is written.
  IFS= read -r -t 30 present <>"$work/presents" || true
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ -n "$present" ] || { echo "startup_bench.sh: no picture from $1" >&2; exit 1; }
  awk -v t0="$(cat "$work/t0")" -v t="${present%% *}" 'BEGIN { printf "%.1f\n", (t - t0) / 1e6 }'
}

# min / median / max of the numbers on stdin
spread() {
  sort -g | awk '{ v[NR] = $1 } END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%6.1f / %6.1f / %6.1f ms", v[1], m, v[NR] }'
}

# A case: its name, whether the kept GL answer is dropped before each start, the command.
run_case() {
  local name=$1 forget=$2
  shift 2
  : >"$work/case"
  for _ in $(seq "$starts"); do
    [ "$forget" = forget ] && rm -rf "$work/cache/vorn"
    first_picture "$@" >>"$work/case"
  done
  printf '%-46s %s\n' "$name" "$(spread <"$work/case")"
}

echo "startup_bench.sh: first picture, $starts starts each, min / median / max"
first_picture "$vorn" --dir "$work/game" >/dev/null  # keeps the probe's answer
run_case "vorn (auto, the GL answer kept)" keep "$vorn" --dir "$work/game"
run_case "vorn (auto, probing at every start)" forget "$vorn" --dir "$work/game"
run_case "vorn --renderer software" keep "$vorn" --dir "$work/game" --renderer software
run_case "bare SDL2 window surface, 1280x800" keep "$bare" 1280 800 plain
run_case "the same through SDL's default (GL) framebuffer" keep "$bare" 1280 800
