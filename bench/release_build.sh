#!/usr/bin/env bash
# Installs what is missing and builds the named targets in Release mode into build-release/,
# the folder every bench of the service runs from.
#   bench/release_build.sh TARGET...
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build-release" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build-release" -j"$(nproc)" --target "$@"
