#!/usr/bin/env bash
# Sets everything up and runs every test, on a private display with a window manager.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" "$root/build"
# Tests run as root on CI: Qt WebEngine's sandbox must be off there, and there is no GPU.
export QTWEBENGINE_DISABLE_SANDBOX=1 QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu"
cd "$root/build"
exec "$root/scripts/with-display.sh" ctest --output-on-failure "$@"
