#!/usr/bin/env bash
# Runs one libFuzzer target for a number of seconds, starting from the seeds in the
# repository. New inputs go to WORK/corpus (the seeds are never written), a failing
# input to WORK/findings/. Exits non-zero when the target broke a property or crashed.
# usage: run_fuzzer.sh TARGET SEEDS WORK SECONDS [libFuzzer options...]
set -euo pipefail
[ $# -ge 4 ] || { echo "usage: $0 TARGET SEEDS WORK SECONDS [libFuzzer options...]" >&2; exit 2; }
target=$1 seeds=$2 work=$3 seconds=$4
shift 4
mkdir -p "$work/corpus" "$work/findings"
exec "$target" -max_total_time="$seconds" -max_len=2048 -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$work/findings/" "$@" "$work/corpus" "$seeds"
