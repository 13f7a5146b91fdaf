#!/usr/bin/env bash
# The list page of the user's channels with a big playlist: builds lumeq-bench-user-list, the
# service and the player in Release mode into build-release/ (the player against a service on the
# bench's own ports, as bench/run.sh builds it) and runs them under a private display (the
# playlists of 100 and 10,000 entries are written by the bench). Prints the service's start to
# its list served, the list shown for 10,000 entries against 100 in one view and in the player,
# and a keystroke in the search to the filtered rows shown, against the targets; exits 1 when one
# is missed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-release
port=${LUMEQ_BENCH_PORT:-18470}
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DLUMEQ_SERVICE_HOST="http://127.0.0.1:$port" -DLUMEQ_MAKER_SITE="http://127.0.0.1:$((port + 1))" >/dev/null
cmake --build "$build" -j"$(nproc)" --target lumeq-bench-user-list lumeq-channel-service lumeq-live-tv
QTWEBENGINE_DISABLE_SANDBOX=${QTWEBENGINE_DISABLE_SANDBOX:-$([ "$(id -u)" = 0 ] && echo 1 || echo 0)} \
  "$root/scripts/with-display.sh" "$build/bench/lumeq-bench-user-list" "$build/service/lumeq-channel-service" \
  "${LUMEQ_BENCH_ROUNDS:-7}" "$build/src/app/lumeq-live-tv" "$port"
