#!/usr/bin/env bash
# What 50,000 favourites cost the channel service against none: builds the service in Release
# mode into build-release/ and runs bench/favourites_bench.py on it (LUMEQ_BENCH_ROUNDS rounds,
# 7 by default). Prints the list request and the start, with and without, against the targets;
# exits 1 when one is missed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-release
"$root/bench/release_build.sh" lumeq-channel-service
exec python3 "$root/bench/favourites_bench.py" "$build/service/lumeq-channel-service" "${LUMEQ_BENCH_ROUNDS:-7}"
