#!/usr/bin/env bash
# CPack builds the Debian package; unpacked with dpkg -x into a scratch folder, it starts there.
#   debian_package_test.sh BUILD_DIR VERSION
set -euo pipefail
. "$(dirname "$0")/installed_checks.sh"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(cd "$1" && cpack -G DEB -B "$out" >/dev/null)
deb=$(ls "$out"/*.deb)
[ "$(dpkg-deb -f "$deb" Package)" = vorn ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$2" ] || fail "package version $(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libpng16-16 libc6 libstdc++6; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
# Every shared library the program needs comes from a package it depends on.
dpkg -x "$deb" "$out/root"
for so in $(objdump -p "$out/root/usr/bin/vorn" | awk '/NEEDED/ {print $2}'); do
  owner=$(dpkg -S "*/$so" 2>/dev/null | grep "^[^:]*:$(dpkg --print-architecture):" |
    head -n 1 | cut -d: -f1 || true)
  [ -n "$owner" ] || fail "no package holds $so"
  grep -q "${owner%%:*}" <<<"$depends" || fail "$so comes from $owner, not in Depends: $depends"
done
check_installed "$out/root/usr" "$2"
echo "Debian package: good"
