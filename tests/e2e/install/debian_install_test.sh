#!/usr/bin/env bash
# The game's package installed for real (dpkg -i), started with its desktop entry's command as a
# desktop starts it (its PATH, a new home) in a window under Xvfb, and purged: nothing of it
# stays. It changes the system, so it runs only as root on a system without vorn installed
# (CI's fresh machine), and is skipped (77) elsewhere.
#   debian_install_test.sh BUILD_DIR VERSION
set -euo pipefail
. "$(dirname "$0")/installed_checks.sh"
[ "$(id -u)" -eq 0 ] || { echo "skipped: installing a package needs root"; exit 77; }
if dpkg-query -W -f='${Status}' vorn 2>/dev/null | grep -q 'ok installed'; then
  echo "skipped: vorn is installed on this system already"
  exit 77
fi
out=$(mktemp -d)
home=$(mktemp -d)
cleanup() {
  dpkg-query -W vorn >/dev/null 2>&1 && dpkg --purge vorn >/dev/null
  rm -rf "$out" "$home"
}
trap cleanup EXIT
(cd "$1" && cpack -G DEB -B "$out" >/dev/null)
dpkg -i "$out/vorn_$2_$(dpkg --print-architecture).deb" >/dev/null || fail "dpkg -i"

entry=/usr/share/applications/vorn.desktop
command=$(sed -n 's/^Exec=//p' "$entry")
[ -n "$command" ] || fail "no Exec in $entry"
# A key script ends the run: STOP a second in, on the machine's own clock.
printf '1 STOP\n' >"$home/keys.txt"
code=0
mkdir -m 700 "$home/run"
# The display xvfb-run opens, and nothing else of this environment.
xvfb-run -a sh -c 'exec env -i DISPLAY="$DISPLAY" XAUTHORITY="$XAUTHORITY" "$@"' sh \
  PATH=/usr/local/bin:/usr/bin:/bin:/usr/games HOME="$home" XDG_RUNTIME_DIR="$home/run" \
  ${ASAN_OPTIONS:+ASAN_OPTIONS=$ASAN_OPTIONS} \
  $command --mute --once --free-running --keys "$home/keys.txt" >"$home/said.txt" 2>&1 || code=$?
[ "$code" -eq 1 ] || fail "the entry's command ended with $code: $(cat "$home/said.txt")"
for f in vorn.fnt vorn.gp0 vorn.bgm vorn.scr; do
  [ -s "$home/.local/share/vorn/$f" ] || fail "the first start made no $f in the player's game directory"
done

dpkg --purge vorn >/dev/null || fail "dpkg --purge"
for path in /usr/games/vorn /usr/share/vorn "$entry" /usr/share/doc/vorn /usr/share/man/man6/vorn.6.gz; do
  [ ! -e "$path" ] || fail "$path stays after the purge"
done
echo "installed, started from the desktop entry, purged: good"
