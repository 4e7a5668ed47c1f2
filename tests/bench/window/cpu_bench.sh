#!/usr/bin/env bash
# CPU use of the window frontend while the program polls, under Xvfb: percent of one core
# over SECONDS of wall time (default 10). Usage: cpu_bench.sh POLL_BINARY [SECONDS]
set -euo pipefail
binary=$1
seconds=${2:-10}
work=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")" SDL_AUDIODRIVER=dummy
printf '%s STOP\n' "$((seconds + 3))" >"$work/keys"
"$binary" --dir "$work" --keys "$work/keys" "${@:3}" &
pid=$!
sleep 1  # start-up is not idling
hz=$(getconf CLK_TCK)
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
t0=$(ticks); w0=$(date +%s%N)
sleep "$seconds"
t1=$(ticks); w1=$(date +%s%N)
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
awk -v t="$((t1 - t0))" -v hz="$hz" -v w="$((w1 - w0))" \
    'BEGIN { printf "window frontend while polling: %.2f %% of one core over %.1f s\n", 100 * t / hz / (w / 1e9), w / 1e9 }'
