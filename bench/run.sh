#!/usr/bin/env bash
# The benchmarks, side by side with mpv, in one run: installs what is missing,
# builds in Release mode into build-release/ (against a channel service on the
# bench's own ports, so that tests running meanwhile keep theirs), then runs
# bench/bench.py on a private X display. Arguments go to bench.py:
#   --rounds N (3)  --seconds S (60, each CPU window)
#   --stability-seconds S (30)  --only startup|zaps|playing|link (one group of measures, only its
#   rows shown)  --record (writes the table into bench/RESULTS.md and bench/results.json; with
#   --only, that group's rows replace theirs and the others' stay)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-release
port=${LUMEQ_BENCH_PORT:-18470}
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DLUMEQ_SERVICE_HOST="http://127.0.0.1:$port" -DLUMEQ_MAKER_SITE="http://127.0.0.1:$((port + 1))" >/dev/null
cmake --build "$build" -j"$(nproc)" --target lumeq-live-tv lumeq-channel-service \
  lumeq-bench-player lumeq-bench-web-view lumeq-bench-ticks
# Qt WebEngine cannot keep its sandbox when run as root.
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1
exec "$root/scripts/with-display.sh" /usr/bin/python3 "$root/bench/bench.py" --build "$build" --port "$port" "$@"
