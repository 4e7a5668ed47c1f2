# What an installed vorn must hold and do, under a root folder ($1) with the program in
# $1/games; sourced by the install tests. $2 is the version.
set -euo pipefail

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A clean environment, but a sanitizer build's options go through.
clean_env() {
  env -i PATH=/usr/bin:/bin ${ASAN_OPTIONS:+ASAN_OPTIONS=$ASAN_OPTIONS} "$@"
}

# The alpha of an RGBA PNG's top left pixel (the first row unfiltered or Sub-filtered alike).
corner_alpha() {
  python3 - "$1" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
at, idat = 8, b''
while at < len(data):
    n, kind = struct.unpack('>I4s', data[at:at + 8])
    if kind == b'IDAT':
        idat += data[at + 8:at + 8 + n]
    at += 12 + n
print(zlib.decompress(idat)[4])
PY
}

check_installed() {
  local root=$1 version=$2
  local vorn=$root/games/vorn share=$root/share
  [ -x "$vorn" ] || fail "no program at $vorn"

  local said
  said=$(clean_env "$vorn" --version) || fail "vorn --version failed"
  [ "$said" = "vorn $version" ] || fail "vorn --version said '$said'"

  for f in vorn.fnt vorn.gp0 vorn.bgm; do
    [ -s "$share/vorn/$f" ] || fail "no data file $share/vorn/$f"
  done
  for size in 16 32 48 64 128 256; do
    local icon=$share/icons/hicolor/${size}x${size}/apps/vorn.png
    [ -s "$icon" ] || fail "no icon $icon"
    # The PNG header: width and height, then 8 bits of RGBA (colour type 6).
    local header want
    header=$(od -An -tx1 -j16 -N10 "$icon" | tr -d ' \n')
    want=$(printf '%08x%08x0806' "$size" "$size")
    [ "$header" = "$want" ] || fail "$icon: header $header, not a ${size}x$size RGBA PNG"
    [ "$(corner_alpha "$icon")" = 0 ] || fail "$icon: its corner is not transparent"
  done
  desktop-file-validate "$share/applications/vorn.desktop" || fail "desktop entry"
  for key in 'Name\[ja\]' 'Comment\[ja\]'; do
    grep -q "^$key=" "$share/applications/vorn.desktop" || fail "the desktop entry lacks $key"
  done
  appstreamcli validate --no-net --pedantic "$share/metainfo/org.vorn.Vorn.metainfo.xml" >/dev/null ||
    fail "AppStream file: $(appstreamcli validate --no-net "$share/metainfo/org.vorn.Vorn.metainfo.xml")"
  gzip -t "$share/man/man6/vorn.6.gz" || fail "no compressed man page"

  # The first start seeds the player's game directory from the installed files beside the
  # program (here marked, to tell them from the build tree's), even when no window opens.
  local home
  home=$(mktemp -d)
  printf 'mark' >>"$share/vorn/vorn.bgm"
  local code=0
  clean_env HOME="$home" "$vorn" --mute >/dev/null 2>&1 || code=$?
  [ "$code" -eq 2 ] || fail "a window run without a display ended with $code"
  cmp -s "$share/vorn/vorn.bgm" "$home/.local/share/vorn/vorn.bgm" ||
    fail "the game directory was not seeded from $share/vorn"
  rm -rf "$home"
}
