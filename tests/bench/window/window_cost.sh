#!/usr/bin/env bash
# What the window costs the host, under Xvfb (software OpenGL, as on machines without a GPU
# driver), beside Debian's ltris as a peer: CPU of one core (all threads, from /proc), RSS and
# threads for the title idling, a game steered through the X server at a player's pace, a key
# script of 20 keys a second and the SDL software renderer; then key-to-present latency and the
# audio queue's dropped samples on SDL's dummy and disk devices and a PulseAudio null sink.
#
# Usage: window_cost.sh [BUILD_DIR]   (default: build/default of this checkout)
# Settings (environment): RUNS (5) runs a case, WINDOW (20) seconds measured after WARMUP,
# LATENCY_SECONDS (80, about 530 keys) for each latency run, CASES (all) a space-separated
# subset of: title game1 game2 keys1 keys2 keys3 keysfull gl2 software ltris latency audio. vorn
# draws as its renderer setting's default chooses (without GL under Xvfb); gl2 and software
# force the OpenGL path, software with SDL's software renderer behind it.
# Installs what it needs from Debian (xvfb, xdotool, ltris, python3) when run as root.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
. "$here/../bench_start.sh"
build=$(cd "${1:-$here/../../../build/default}" && pwd)
runs=${RUNS:-5}
window=${WINDOW:-20}
latency_seconds=${LATENCY_SECONDS:-80}
cases=${CASES:-title game1 game2 keys1 keys2 keys3 keysfull gl2 software ltris latency audio}
vorn=$build/vorn
echo_program=$build/tests/bench/window/window_echo_program
audio_bench=$build/tests/bench/window/window_audio_bench
hz=$(getconf CLK_TCK)

for tool in Xvfb xdotool /usr/games/ltris python3 import pulseaudio; do
  command -v "$tool" >/dev/null && continue
  [ "$(id -u)" -eq 0 ] || { echo "window_cost.sh: $tool is missing" >&2; exit 1; }
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    xvfb xauth xdotool ltris python3 imagemagick pulseaudio </dev/null >/dev/null
  break
done

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

start_xvfb 1920x1200x24
pids+=("$xvfb_pid")
xvfb=$xvfb_pid
export SDL_AUDIODRIVER=dummy

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
status() { awk -v k="$2:" '$1 == k {print $2}' "/proc/$1/status"; }

# CPU % of one core of PID (and of the X server) over the window, then RSS in MB and threads.
measure() {
  local pid=$1 t0 x0 w0 t1 x1 w1
  t0=$(ticks "$pid"); x0=$(ticks "$xvfb"); w0=$(date +%s%N)
  sleep "$window"
  t1=$(ticks "$pid"); x1=$(ticks "$xvfb"); w1=$(date +%s%N)
  awk -v t="$((t1 - t0))" -v x="$((x1 - x0))" -v hz="$hz" -v w="$((w1 - w0))" \
    -v rss="$(status "$pid" VmRSS)" -v threads="$(status "$pid" Threads)" \
    'BEGIN { s = w / 1e9; printf "%.2f %.1f %d %.2f\n", 100 * t / hz / s, rss / 1024, threads, 100 * x / hz / s }'
}

stop() {
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

# The key sender's own count, once it has finished: the pace the measure was taken at.
pace() {
  wait "$1" 2>/dev/null || true
  echo "  player's pace: $(cat "$work/pace")" >&2
}

# A fresh game directory and settings for each run, so that every run starts alike.
fresh_home() {
  rm -rf "$work/home"
  mkdir -p "$work/home/game" "$work/home/config" "$work/home/state"
  cp "$build"/data/vorn.* "$work/home/game/"
  export XDG_CONFIG_HOME=$work/home/config XDG_STATE_HOME=$work/home/state HOME=$work/home
}

focus() {
  local w
  w=$(xdotool search --sync --onlyvisible --pid "$1" | head -n1)
  xdotool mousemove 1900 1190 mousemove --window "$w" 5 5 windowfocus --sync "$w"
  echo "$w"
}

# The title's keys, then 20 steering keys a second from 12 s on, and STOP at the end.
keys_script() {
  local end=$1
  printf '7 RETURN\n9 RETURN\n'
  awk -v end="$end" 'BEGIN { split("LEFT RIGHT UP LEFT RIGHT UP LEFT RIGHT UP DOWN", k, " ");
    for (i = 0; 12 + i * 0.05 < end; ++i) printf "%.2f %s\n", 12 + i * 0.05, k[i % 10 + 1] }'
  printf '%s STOP\n' "$end"
}

# One run of vorn: warm-up seconds, then the measure; "steer" sends keys through the X server.
run_vorn() {
  local warmup=$1 steer=$2
  shift 2
  fresh_home
  "$vorn" --dir "$work/home/game" "$@" >/dev/null 2>&1 &
  local pid=$! sender=""
  pids+=("$pid")
  if [ "$steer" = steer ]; then
    focus "$pid" >/dev/null
    sleep 7 && xdotool key Return && sleep 2 && xdotool key Return && sleep 3
    python3 "$here/x_keys.py" send "$((warmup - 12 + window))" /dev/null >"$work/pace" &
    sender=$!
    sleep "$((warmup - 12))"
  else
    sleep "$warmup"
  fi
  measure "$pid"
  [ -n "$sender" ] && pace "$sender"
  stop "$pid"
}

run_ltris() {
  fresh_home
  /usr/games/ltris >/dev/null 2>&1 &
  local pid=$!
  xdotool search --sync --onlyvisible --pid "$pid" >/dev/null
  sleep 1
  stop "$pid"  # the first run writes the settings, in which the game becomes Classic
  [ -f "$HOME/.lgames/ltris.conf" ] || { echo "window_cost.sh: ltris wrote no settings" >&2; exit 1; }
  sed -i 's/gametype\xbb0/gametype\xbb1/; s/fading\xbb1/fading\xbb0/' "$HOME/.lgames/ltris.conf"
  /usr/games/ltris >/dev/null 2>&1 &
  pid=$!
  pids+=("$pid")
  local w
  w=$(focus "$pid")
  sleep 1
  # The menu follows the pointer and takes a click only on an item the pointer has come to
  # rest on (a click in the same breath as the move is lost): New Game, then Start Game.
  xdotool mousemove --window "$w" 159 267 sleep 0.3 click 1 sleep 0.8 \
    mousemove --window "$w" 159 225 sleep 0.3 click 1 sleep 0.5 mousemove --window "$w" 630 470
  python3 "$here/x_keys.py" send "$((5 + window))" /dev/null >"$work/pace" &
  local sender=$!
  sleep 5
  measure "$pid"
  pace "$sender"
  stop "$pid"
}

# min/median/max of column $1 of the lines on stdin
spread() {
  sort -g -k"$1,$1" | awk -v c="$1" '{ v[NR] = $c } END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%s / %s / %s", v[1], m, v[NR] }'
}

report() {
  local name=$1 file=$2
  printf '%-44s CPU %% %-20s RSS MB %-18s threads %-10s X server CPU %% %s\n' "$name" \
    "$(spread 1 <"$file")" "$(spread 2 <"$file")" "$(spread 3 <"$file")" "$(spread 4 <"$file")"
}

run_case() {
  local name=$1 title=$2
  shift 2
  : >"$work/case"
  for _ in $(seq "$runs"); do "$@" >>"$work/case"; done
  report "$title" "$work/case"
}

latency_case() {
  local scale=$1
  fresh_home
  : >"$work/sent"
  : >"$work/presents"
  VORN_PRESENT_LOG=$work/presents "$echo_program" --dir "$work/home/game" --scale "$scale" \
    >/dev/null 2>&1 &
  local pid=$!
  pids+=("$pid")
  focus "$pid" >/dev/null
  sleep 1
  python3 "$here/x_keys.py" send "$latency_seconds" "$work/sent" a b c d e f g h
  stop "$pid"
  printf 'key-to-present, scale %s: %s\n' "$scale" \
    "$(python3 "$here/x_keys.py" latency "$work/sent" "$work/presents")"
}

end=$((16 + window + 5))
keys_script "$end" >"$work/keys.txt"
echo "window_cost.sh: $runs runs a case, $window s measured after the warm-up (title 8 s, game 16 s," \
  "ltris 5 s); CPU of one core and X server CPU in %, min / median / max; $(nproc) cores"
for c in $cases; do
  case $c in
    title) run_case "$c" "title, idle, scale 2" run_vorn 8 idle --scale 2 ;;
    game1) run_case "$c" "game steered through X, scale 1" run_vorn 16 steer --scale 1 ;;
    game2) run_case "$c" "game steered through X, scale 2" run_vorn 16 steer --scale 2 ;;
    keys1) run_case "$c" "20 keys/s script, scale 1" run_vorn 16 idle --scale 1 --keys "$work/keys.txt" ;;
    keys2) run_case "$c" "20 keys/s script, scale 2" run_vorn 16 idle --scale 2 --keys "$work/keys.txt" ;;
    keys3) run_case "$c" "20 keys/s script, scale 3" run_vorn 16 idle --scale 3 --keys "$work/keys.txt" ;;
    keysfull) run_case "$c" "20 keys/s script, full screen 1920x1200" \
      run_vorn 16 idle --fullscreen --keys "$work/keys.txt" ;;
    gl2) run_case "$c" "20 keys/s script, OpenGL renderer, scale 2" \
      run_vorn 16 idle --scale 2 --renderer opengl --keys "$work/keys.txt" ;;
    software) SDL_RENDER_DRIVER=software run_case "$c" "20 keys/s script, SDL software, scale 2" \
      run_vorn 16 idle --scale 2 --renderer opengl --keys "$work/keys.txt" ;;
    ltris) run_case "$c" "peer: ltris, steered through X" run_ltris ;;
    latency) latency_case 1; latency_case 2 ;;
    audio)
      # A PulseAudio server of its own, with only a null sink, on a socket in the work folder.
      mkdir -p "$work/pulse"
      XDG_RUNTIME_DIR=$work/pulse HOME=$work/pulse pulseaudio --daemonize=no -n --exit-idle-time=-1 \
        --load="module-null-sink sink_name=null" \
        --load="module-native-protocol-unix socket=$work/pulse/native auth-anonymous=1" \
        >/dev/null 2>&1 &
      pids+=("$!")
      for _ in $(seq 50); do [ -S "$work/pulse/native" ] && break; sleep 0.1; done
      export PULSE_SERVER=unix:$work/pulse/native
      for driver in dummy disk pulseaudio; do
        "$audio_bench" --benchmark_filter="/$driver" 2>/dev/null | awk -v d="$driver" '/BM_/ {
          $1 = $2 = $3 = $4 = $5 = $6 = ""; print "audio, SDL " d " device, 5 s:" $0 }'
      done ;;
    *) echo "window_cost.sh: unknown case $c" >&2; exit 2 ;;
  esac
done
