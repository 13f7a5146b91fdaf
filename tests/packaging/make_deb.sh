#!/bin/bash
# Makes the Debian package from an already built tree: make_deb.sh BUILD_FOLDER OUT_FOLDER.
set -euo pipefail
. "$(dirname "$0")/common.sh"
build=$1 out=$2

rm -rf "$out"
mkdir -p "$out"
cd "$build"
cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; fail "cpack failed"; }
deb=$(the_deb "$out")
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"
dpkg-deb --field "$deb" Depends Recommends Installed-Size
