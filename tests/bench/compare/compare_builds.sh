#!/bin/sh
# Two builds over the same headless games and the same hall submissions: every text dump, PNG,
# WAV, score file, recording, stdout, stderr and exit code, and every verdict, must be equal.
#   tests/bench/compare/compare_builds.sh OLD_BUILD NEW_BUILD
# A build folder holds vorn, data/ and src/hall/vorn-hall. Prints what differs; exits 1 if any.
set -eu
[ $# -eq 2 ] || { echo "usage: $0 OLD_BUILD NEW_BUILD" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../bench_start.sh"
old=$(cd "$1" && pwd)
new=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name | options after --headless (run in a fresh game directory "game", which starts with
# NAME.scr from here as its score file where there is one)
games() {
    cat <<'LIST'
title-ja|--time 12:00:02 --run-for 8 --shot 2:t2.png
title-en|--lang en --time 12:00:02 --run-for 8 --shot 2:t2.png
plain-ja|--time 12:00:02 --keys KEYS/plain.keys --run-for 150 --shot 20:p20.png
plain-en|--lang en --time 12:00:02 --keys KEYS/plain.keys --run-for 150
score-ja|--time 12:00:02 --keys KEYS/score_game.keys --run-for 380
score-en|--lang en --time 12:00:02 --keys KEYS/score_game.keys --run-for 380
slow-clock|--slow-clock --time 12:00:02 --keys KEYS/score_game.keys --run-for 380
fixed-pitch|--fixed-pitch --time 12:00:02 --keys KEYS/plain.keys --run-for 150
slow-fixed-en|--slow-clock --fixed-pitch --lang en --time 09:30:00 --keys KEYS/plain.keys --run-for 120
daily|--daily --date 2026-03-04 --keys KEYS/plain.keys --run-for 120
stop|--time 12:00:02 --keys KEYS/stop.keys --run-for 60
score-table|--time 12:00:02 --keys KEYS/score_game.keys --run-for 380
LIST
}

# Runs every game with one build into $work/NAME/GAME.
run_games() {
    build=$1 out=$work/$2
    games | while IFS='|' read -r name args; do
        d=$out/$name
        mkdir -p "$d/game"
        cp "$build"/data/* "$d/game/"
        [ ! -f "$here/$name.scr" ] || cp "$here/$name.scr" "$d/game/vorn.scr"
        args=$(echo "$args" | sed "s|KEYS/|$here/|g")
        # shellcheck disable=SC2086
        (cd "$d" && "$build/vorn" --headless --dir game $args --dump-text screen.txt \
            --png screen.png --wav sound.wav --dump-score table.scr --record run.rec \
            >stdout.txt 2>stderr.txt; echo $? >exit.txt) || true
        rm -f "$d"/game/vorn.bgm "$d"/game/vorn.fnt "$d"/game/vorn.gp0
    done
}

# Submits every recording to the build's hall; one line of verdict per recording.
hall_verdicts() {
    build=$1 out=$work/$2.verdicts
    mkdir -p "$work/$2.hall"
    start_hall "$work/$2.hall/out" "$build/src/hall/vorn-hall" --db "$work/$2.hall/hall.sqlite" \
        --listen 127.0.0.1:0 --data "$build/data" --rate 0 --wall-budget 60000 || exit 1
    pid=$hall_pid url=$hall_url
    for rec in "$work"/recordings/*.rec; do
        printf '%s ' "$(basename "$rec")"
        curl -s -X POST -H "Content-Type: text/plain; charset=utf-8" --data-binary @"$rec" "${url}api/runs" |
            python3 -c 'import json,sys; d=json.load(sys.stdin); [d.pop(k, None) for k in ("id","replay","watch","stored_at","submitted_at")]; print(json.dumps(d, sort_keys=True))'
    done >"$out"
    kill $pid
    wait $pid 2>/dev/null || true
}

run_games "$old" old
run_games "$new" new
status=0
diff -r "$work/old" "$work/new" || status=1

# Recordings: those the new build wrote, and a few made to be refused.
mkdir -p "$work/recordings"
for d in "$work"/new/*/; do
    [ -s "$d/run.rec" ] && cp "$d/run.rec" "$work/recordings/$(basename "$d").rec"
done
cp "$here"/refused/*.rec "$work/recordings/"
hall_verdicts "$old" old
hall_verdicts "$new" new
diff "$work/old.verdicts" "$work/new.verdicts" || status=1

games=$(games | wc -l)
files=$(find "$work/old" -type f | wc -l)
recordings=$(ls "$work/recordings" | wc -l)
cat "$work/new.verdicts"
if [ $status -eq 0 ]; then
    echo "equal: $games games ($files files) and $recordings hall verdicts"
else
    echo "DIFFERENT (see above)"
fi
exit $status
