#!/usr/bin/env bash
# The guide in the browser with 10,000 channels against 100, each with 48 hours of programmes:
# writes the playlists and guides with bench/make_guide.py into a folder of its own (removed at
# the end, also on failure), builds lumeq-bench-guide-page and the service in Release mode into
# build-release/ and runs them under a private display. Prints the page's first paint and one
# scroll step against the targets; exits 1 when one is missed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-release
port=${LUMEQ_BENCH_PORT:-18470}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DLUMEQ_SERVICE_HOST="http://127.0.0.1:$port" -DLUMEQ_MAKER_SITE="http://127.0.0.1:$((port + 1))" >/dev/null
# The bench player too, for bench/guide_pick_bench.py.
cmake --build "$build" -j2 --target lumeq-bench-guide-page lumeq-channel-service lumeq-bench-player
mkdir "$work/small" "$work/big"
python3 "$root/bench/make_guide.py" "$work/small" --channels 100 --entries 100 --hours 48 --slot-minutes 60 --lean
python3 "$root/bench/make_guide.py" "$work/big" --channels 10000 --entries 10000 --hours 48 --slot-minutes 60 --lean
QTWEBENGINE_DISABLE_SANDBOX=${QTWEBENGINE_DISABLE_SANDBOX:-$([ "$(id -u)" = 0 ] && echo 1 || echo 0)} \
  "$root/scripts/with-display.sh" "$build/bench/lumeq-bench-guide-page" "$build/service/lumeq-channel-service" \
  "$work/small" "$work/big" "${LUMEQ_BENCH_ROUNDS:-5}"
