#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/
# and runs the suite there on a private display. Arguments go to ctest in place of the
# default, which leaves out the packaging tests (they package and install the build):
# e.g. -R soak -V. Reports from every process, child processes included, are written to
# build-asan/sanitizer-reports/ and shown at the end; any report fails the run.
# Suppressed are only the libraries we do not build, in scripts/sanitizers/, each with
# its reason.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-asan
"$root/scripts/install-deps.sh"
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -G Ninja -DLUMEQ_SANITIZE=ON >/dev/null
cmake --build "$build" -j"$(nproc)"

reports=$build/sanitizer-reports
rm -rf "$reports"
mkdir -p "$reports"
supp=$root/scripts/sanitizers
# Mesa unloads its GL driver when a program closes its display; what the driver still
# holds in its globals then looks leaked, with no name left to suppress it by. Loaded from
# the start, the driver stays to the end. Programs built with the sanitizers then no longer
# have their runtime first among their libraries, which is fine: the driver does not
# bring a malloc of its own.
mesa_driver=/usr/lib/$(gcc -print-multiarch)/dri/swrast_dri.so
link_order=""
if [ -f "$mesa_driver" ]; then
  export LD_PRELOAD=$mesa_driver
  link_order=":verify_asan_link_order=0"
fi
# Chromium inside Qt WebEngine frees some of its objects with the size of another type
# (a new-delete-type-mismatch in every program that closes a web page, all frames in
# libQt6WebEngineCore); that check cannot be suppressed by library, so it is off.
export ASAN_OPTIONS="log_path=$reports/asan:detect_leaks=1:new_delete_type_mismatch=0$link_order"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="log_path=$reports/ubsan:print_stacktrace=1:halt_on_error=1"
# Tests run as root here: Qt WebEngine's sandbox must be off, and there is no GPU.
export QTWEBENGINE_DISABLE_SANDBOX=1 QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu"

cd "$build"
set +e
[ $# -gt 0 ] || set -- -E '^packaging_'
"$root/scripts/with-display.sh" ctest --output-on-failure "$@"
status=$?
set -e
if compgen -G "$reports/*" >/dev/null; then
  echo "Sanitizer reports:" >&2
  for report in "$reports"/*; do echo "== $report" >&2; cat "$report" >&2; done
  status=1
fi
exit $status
