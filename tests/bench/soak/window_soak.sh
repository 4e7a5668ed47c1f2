#!/usr/bin/env bash
# The window left on the title under Xvfb (SDL's dummy audio device takes the sound), its RSS
# sampled every INTERVAL seconds for SECONDS (default an hour, every minute). Not part of the
# suite. Usage: window_soak.sh VORN_BINARY DATA_DIR [SECONDS] [INTERVAL]
set -euo pipefail
vorn=$1
data=$2
seconds=${3:-3600}
interval=${4:-60}
work=$(mktemp -d)
trap 'kill "$pid" "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")" SDL_AUDIODRIVER=dummy
export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state"
cp "$data"/vorn.* "$work"/
"$vorn" --dir "$work" >/dev/null 2>&1 &
pid=$!
printf '%8s %10s %10s\n' 'wall s' 'RSS kB' 'peak kB'
for ((t = 0; t <= seconds; t += interval)); do
    [ "$t" -gt 0 ] && sleep "$interval"
    kill -0 "$pid" 2>/dev/null || { echo "the window ended early"; exit 1; }
    printf '%8s %10s %10s\n' "$t" "$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")" \
        "$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status")"
done
