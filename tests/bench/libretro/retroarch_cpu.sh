#!/usr/bin/env bash
# CPU use of RetroArch (gl video on Xvfb, no sound) over SECONDS of wall time (default 20):
# with the vorn core playing its title, and with RetroArch's menu alone for its own idle.
# Usage: retroarch_cpu.sh CORE.so [SECONDS]
set -euo pipefail
core=$(realpath "$1")
seconds=${2:-20}
work=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")" HOME="$work" XDG_CONFIG_HOME="$work/config"
mkdir -p "$work/save" "$work/system" "$work/config"
cat >"$work/retroarch.cfg" <<CFG
video_driver = "gl"
audio_driver = "null"
video_vsync = "false"
vrr_runloop_enable = "true"
pause_nonactive = "false"
config_save_on_exit = "false"
savefile_directory = "$work/save"
system_directory = "$work/system"
CFG
measure() {
  local label=$1; shift
  retroarch --config "$work/retroarch.cfg" "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep 3  # start-up is not the steady state
  local hz t0 t1 w0 w1
  hz=$(getconf CLK_TCK)
  t0=$(awk '{print $14 + $15}' "/proc/$pid/stat"); w0=$(date +%s%N)
  sleep "$seconds"
  t1=$(awk '{print $14 + $15}' "/proc/$pid/stat"); w1=$(date +%s%N)
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  awk -v t="$((t1 - t0))" -v hz="$hz" -v w="$((w1 - w0))" -v l="$label" \
      'BEGIN { printf "%s: %.1f %% of one core over %.1f s\n", l, 100 * t / hz / (w / 1e9), w / 1e9 }'
}
measure "RetroArch with vorn" -L "$core"
measure "RetroArch menu alone" --menu
