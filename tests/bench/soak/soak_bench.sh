#!/usr/bin/env bash
# Memory over long runs (not part of the suite: it takes about an hour). Headless, on the
# machine clock: the title left alone, the score listing left open, and the name entry left
# waiting, each for 1 h and for 24 h of machine time, with the peak RSS of each run. Goal: the
# 1 h and 24 h peaks within 1 MB of each other, all under 20 MB.
# Usage: soak_bench.sh VORN_BINARY DATA_DIR [HOURS]   (HOURS: the long runs, default 24)
set -euo pipefail
vorn=$1
data=$2
hours=${3:-24}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A table of ten games of 50 points, so that the scripted game of 108 points takes a name.
low_table() {
    for _ in $(seq 10); do
        printf '              old 00000050 001 01 0005 2025/01/01 00:00:00 AAA\r\n'
    done
}

# Keys: the title's key opens the listing; the entry script plays a game to the name prompt.
printf '' >"$work/title.keys"
printf '5 RETURN\n' >"$work/listing.keys"
{
    printf '5 RETURN\n7 RETURN\n'
    for k in $(seq 0 299); do printf '%d.%02d SPACE\n' $((10 + k / 20)) $((k % 20 * 5)); done
    printf '60 RETURN\n'
} >"$work/entry.keys"

# Peak RSS in kB of one run of SECONDS of machine time, and the wall time it took.
run() {
    local keys=$1 seconds=$2 dir="$work/dir"
    rm -rf "$dir" && mkdir "$dir" && cp "$data"/vorn.* "$dir"/
    low_table >"$dir/vorn.scr"
    /usr/bin/time -f '%M %e' -o "$work/time" \
        "$vorn" --headless --dir "$dir" --keys "$work/$keys.keys" --run-for "$seconds" \
        >/dev/null 2>&1 || true
    tail -n 1 "$work/time"  # after a line on the exit status
}

printf '%-8s %14s %14s %10s %12s\n' state 'peak 1 h kB' "peak ${hours} h kB" 'diff kB' "wall ${hours} h s"
for state in title listing entry; do
    read -r one _ < <(run "$state" 3600)
    read -r long wall < <(run "$state" $((hours * 3600)))
    printf '%-8s %14s %14s %10s %12s\n' "$state" "$one" "$long" $((long - one)) "$wall"
done
