#!/bin/bash
# The README's run command: scripts/run.sh builds the tree, starts the bundled service and the
# player from the build, and the player's list window gets its channel list from that service.
# Ending the player ends the script and its service. run_script_test.sh BUILD_FOLDER; the
# script builds into the source tree's build/, so another build folder is skipped.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${DISPLAY:-}" ]; then
  exec "$here/../../scripts/with-display.sh" bash "$0" "$@"
fi
. "$here/common.sh"
source_root=$(cd "$here/../.." && pwd)
if [ "$(cd "$1" && pwd)" != "$source_root/build" ]; then
  echo "built in $1, not in $source_root/build where scripts/run.sh runs the player from"
  exit 77
fi

scratch=$(mktemp -d)
script_pid=""
cleanup() {
  end_started ${player_pid:-} ${service_pid:-} $script_pid
  rm -rf "$scratch"
}
trap cleanup EXIT

mkdir -m 700 "$scratch/runtime"
export XDG_RUNTIME_DIR="$scratch/runtime" XDG_CACHE_HOME="$scratch/cache" XDG_DATA_HOME="$scratch/data" \
       XDG_CONFIG_HOME="$scratch/config" QTWEBENGINE_DISABLE_SANDBOX=1
"$source_root/scripts/run.sh" >"$scratch/run.log" 2>&1 &
script_pid=$!

find_children() {
  if gone "$script_pid"; then cat "$scratch/run.log"; fail "scripts/run.sh ended before it started the player"; fi
  player_pid=$(child_running "$script_pid" "$source_root/build/src/app/lumeq-live-tv") &&
    service_pid=$(child_running "$script_pid" "$source_root/build/service/lumeq-channel-service")
}
wait_for 600 find_children || { cat "$scratch/run.log"; fail "scripts/run.sh did not start the built service and player"; }

window_mapped() { xdotool search --onlyvisible --pid "$player_pid" >/dev/null 2>&1; }
wait_for 180 window_mapped || { cat "$scratch/run.log"; fail "the player's window did not map"; }
list_loaded() { grep -Eq '"GET /livetv/list1\.php[^"]*" 200 ' "$scratch/run.log"; }
wait_for 180 list_loaded || { cat "$scratch/run.log"; fail "the channel list was not loaded from the script's service"; }
echo "scripts/run.sh runs the player (pid $player_pid) with its list from the service (pid $service_pid)"

kill -TERM "$player_pid"
wait_for 120 gone "$script_pid" || fail "scripts/run.sh did not end with its player"
wait "$script_pid" 2>/dev/null || true
wait_for 60 gone "$service_pid" || fail "the service outlived scripts/run.sh"
echo "the script and its service ended with the player"
