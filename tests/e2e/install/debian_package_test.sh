#!/usr/bin/env bash
# CPack builds the three Debian packages: the game (vorn), the hall (vorn-hall) and the libretro
# core (libretro-vorn). Each depends on what its own files link and no more, lintian finds
# neither errors nor warnings in it (its output goes to the test's log), the hall's service
# passes systemd-analyze verify, and the game, unpacked with dpkg -x, starts there.
#   debian_package_test.sh BUILD_DIR VERSION
set -euo pipefail
. "$(dirname "$0")/installed_checks.sh"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(cd "$1" && cpack -G DEB -B "$out" >/dev/null)
arch=$(dpkg --print-architecture)

# The package that holds a library of this architecture, as the dynamic loader finds it.
package_of() {
  local path
  path=$(ldconfig -p | awk -v so="$1" '$1 == so && /x86-64|'"$arch"'/ {print $NF; exit}')
  [ -n "$path" ] || return 0
  { dpkg -S "$path" 2>/dev/null || dpkg -S "$(readlink -f "$path")" 2>/dev/null || true; } |
    head -n 1 | cut -d: -f1
}

# Every shared library the package's ELF files need comes from a package it depends on, and it
# depends on nothing its files do not link.
check_depends() {
  local deb=$1 root=$2 depends needed="" owner
  depends=$(dpkg-deb -f "$deb" Depends)
  for elf in $(find "$root" -type f \( -perm -u+x -o -name '*.so' \)); do
    for so in $(objdump -p "$elf" 2>/dev/null | awk '/NEEDED/ {print $2}'); do
      owner=$(package_of "$so")
      [ -n "$owner" ] || fail "no package holds $so"
      grep -q "$owner" <<<"$depends" || fail "$deb: $so comes from $owner, not in Depends: $depends"
      needed+=" $owner"
    done
  done
  for dep in $(tr ',' '\n' <<<"$depends" | awk '{print $1}'); do
    grep -qw -- "$dep" <<<"$needed" || fail "$deb depends on $dep, which none of its files links"
  done
}

for package in vorn vorn-hall libretro-vorn; do
  deb=$out/${package}_$2_$arch.deb
  [ -f "$deb" ] || fail "no package $package: $(ls "$out")"
  [ "$(dpkg-deb -f "$deb" Version)" = "$2" ] || fail "$package version $(dpkg-deb -f "$deb" Version)"
  grep -q '@' <<<"$(dpkg-deb -f "$deb" Maintainer)" || fail "$package has no maintainer address"
  grep -q 'localhost' <<<"$(dpkg-deb -f "$deb" Maintainer)" && fail "$package: maintainer at localhost"
  root=$out/$package
  dpkg -x "$deb" "$root"
  check_depends "$deb" "$root"
  head -n 1 "$root/usr/share/doc/$package/copyright" |
    grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "$package: its copyright is not machine-readable"
  echo "lintian $package:"
  findings=$(lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v 'running with root privileges' || true)
  echo "${findings:-  (nothing)}"
  grep -q '^[EW]:' <<<"$findings" && fail "lintian finds errors or warnings in $package"
done

# Each package holds its own part alone.
[ ! -e "$out/vorn/usr/bin/vorn-hall" ] || fail "the game's package holds the hall"
find "$out/vorn" -name '*libretro*' | grep -q . && fail "the game's package holds the core"
depends=$(dpkg-deb -f "$out/vorn_$2_$arch.deb" Depends)
for lib in libpqxx libboost-context libsqlite3; do
  grep -q "$lib" <<<"$depends" && fail "the game depends on $lib: $depends"
done
[ -x "$out/vorn-hall/usr/bin/vorn-hall" ] || fail "no vorn-hall in its package"
[ -f "$out/libretro-vorn/usr/lib/$(gcc -print-multiarch)/libretro/vorn_libretro.so" ] ||
  fail "no core where RetroArch looks for cores"

# The hall's service, as systemd reads it with the package's files in place.
unit=$out/vorn-hall/lib/systemd/system/vorn-hall.service
for line in DynamicUser=yes ProtectSystem=strict NoNewPrivileges=yes StateDirectory=vorn-hall; do
  grep -qx "$line" "$unit" || fail "the service lacks $line"
done
grep '^ExecStart=' "$unit" | grep -qiE 'pass(word)?=|secret' && fail "a secret on the service's command line"
# Against the system's targets, with the package's files in place; a line systemd ignores is a
# finding too.
cp -n /lib/systemd/system/*.target "$out/vorn-hall/lib/systemd/system/"
said=$(systemd-analyze verify --man=no --root="$out/vorn-hall" "$unit" 2>&1) ||
  fail "systemd-analyze verify: $said"
[ -z "$said" ] || fail "systemd-analyze verify: $said"
echo "systemd-analyze verify vorn-hall.service: good"

check_installed "$out/vorn/usr" "$2"
echo "Debian packages: good"
