#!/usr/bin/env bash
# Installs what is missing, then configures and builds into build/ (or $1): every target, or
# only the targets named after the folder. build.sh [FOLDER [TARGET...]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
targets=()
if [ $# -gt 1 ]; then targets=(--target "${@:2}"); fi
"$root/scripts/install-deps.sh"
# On CI a compiler warning fails the build.
werror=OFF
[ "${CI:-}" = true ] && werror=ON
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMEQ_WERROR=$werror >/dev/null
cmake --build "$build" -j"$(nproc)" "${targets[@]}"
