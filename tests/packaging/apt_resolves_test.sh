#!/bin/bash
# apt can install the package from Debian's archive, here and on a system with nothing installed
# yet: apt_resolves_test.sh DEB_FOLDER. Simulations only: nothing is installed or removed.
set -euo pipefail
. "$(dirname "$0")/common.sh"
deb=$(the_deb "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# simulate [APT OPTION...]: apt's plan for installing the package; fails when apt has none.
# Another apt on this machine may hold the lock; a simulation needs none.
simulate() {
  local plan
  if ! plan=$(apt-get install --simulate -o Debug::NoLocking=1 "$@" "$deb" 2>&1); then
    echo "$plan" >&2
    return 1
  fi
  echo "$plan"
}

echo "== on this machine"
plan=$(simulate) || fail "apt cannot install the package here"
grep -E '^(Inst|Remv) ' <<<"$plan" || true
grep -Eq "^Inst lumeq-live-tv |lumeq-live-tv is already the newest version" <<<"$plan" || fail "apt would not install it"
! grep -q '^Remv ' <<<"$plan" || fail "installing it would remove packages"

echo "== on a system with nothing installed"
: >"$scratch/status"
plan=$(simulate -o Dir::State::status="$scratch/status") || fail "apt cannot install the package on a fresh system"
echo "$(grep -c '^Inst ' <<<"$plan") packages would be installed"
# What the programs start or load at run time, which their libraries do not name.
for needed in lumeq-live-tv ffmpeg fonts-dejavu-core qt6-qpa-plugins libqt6webenginecore6-bin libmpv2; do
  grep -q "^Inst $needed " <<<"$plan" || fail "a fresh system would not get $needed"
done
echo "apt resolves the package"
