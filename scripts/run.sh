#!/usr/bin/env bash
# Sets everything up, starts the bundled channel service and runs the player;
# the service stops when the player ends. It builds only what it runs: the player, the web
# panes module its list window loads, and the service; the tests wait for scripts/test.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" "$root/build" lumeq-live-tv lumeq-web-panes lumeq-channel-service
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display. To try it on a virtual one: scripts/with-display.sh scripts/run.sh" >&2
  exit 1
fi
if [ "$(id -u)" -eq 0 ] && [ -z "${QTWEBENGINE_DISABLE_SANDBOX:-}" ]; then
  echo "As root, Qt WebEngine cannot start the list window with its sandbox on. Run this as a" >&2
  echo "normal user; or, knowing that pages then run unsandboxed, set QTWEBENGINE_DISABLE_SANDBOX=1." >&2
  exit 1
fi
"$root/build/service/lumeq-channel-service" &
service_pid=$!
trap 'kill $service_pid 2>/dev/null; wait $service_pid 2>/dev/null || true' EXIT
"$root/build/src/app/lumeq-live-tv"
