#!/usr/bin/env bash
# cmake --install into a scratch prefix; the installed program starts there.
#   prefix_install_test.sh BUILD_DIR VERSION
set -euo pipefail
. "$(dirname "$0")/installed_checks.sh"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix" >/dev/null
check_installed "$prefix" "$2"
echo "installed into a prefix: good"
