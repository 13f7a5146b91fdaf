#!/bin/bash
# Debian's and freedesktop's validators accept the package: deb_validators_test.sh DEB_FOLDER.
# Their output is printed in full, warnings and notes included.
set -euo pipefail
. "$(dirname "$0")/common.sh"
deb=$(the_deb "$1")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"

echo "== desktop-file-validate"
desktop-file-validate "$root/usr/share/applications/tv.lumeq.livetv.desktop" || fail "desktop-file-validate"

echo "== appstreamcli validate"
# --no-net: the screenshot's address is checked for its form only.
appstreamcli validate --no-net "$root/usr/share/metainfo/tv.lumeq.livetv.metainfo.xml" || fail "appstreamcli validate"

echo "== lintian"
lintian --fail-on error --info "$deb" || fail "lintian found errors"
echo "validators ok"
