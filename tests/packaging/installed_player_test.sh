#!/bin/bash
# The installed player starts from its menu entry's command, loads its web panes module from
# where it was installed and gets its channel list. Installed from the package into a scratch
# root (installed_player_test.sh deb DEB_FOLDER), or by `cmake --install` into a scratch prefix
# (installed_player_test.sh tree BUILD_FOLDER); the launcher there is run on the X display of
# the suite (or a private one when there is none).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${DISPLAY:-}" ]; then
  exec "$here/../../scripts/with-display.sh" bash "$0" "$@"
fi
. "$here/common.sh"

scratch=$(mktemp -d)
launcher_pid=""
cleanup() {
  end_started ${player_pid:-} ${service_pid:-} $launcher_pid
  rm -rf "$scratch"
}
trap cleanup EXIT

root="$scratch/root"
case "$1" in
  deb) dpkg-deb -x "$(the_deb "$2")" "$root" ;;
  tree) cmake --install "$2" --prefix "$root/usr" >"$scratch/install.log" || { cat "$scratch/install.log"; fail "cmake --install failed"; } ;;
  *) fail "installed from what: '$1' (deb or tree)" ;;
esac

# The player itself does not link Qt WebEngine: it comes with the module, after the first paint.
player="$root/usr/libexec/lumeq-live-tv/lumeq-live-tv"
! readelf -d "$player" | grep -i 'NEEDED.*webengine' || fail "the installed player links Qt WebEngine"

# The port of the bundled service, as the launcher has it.
service_port=$(sed -n 's/^service_port="\([0-9]*\)"$/\1/p' "$root/usr/bin/lumeq-live-tv")
if [ -z "$service_port" ]; then
  echo "this package is built against another service host: its launcher starts no service"
  exit 77
fi
answers() { (exec 3<>"/dev/tcp/127.0.0.1/$service_port") 2>/dev/null; }
# A service of an earlier test may still be on its way out.
port_free() { ! answers; }
wait_for 60 port_free || fail "port $service_port is taken; the launcher's own service cannot be checked"

# A user of its own: the one-copy socket, the service's loop cache, Qt WebEngine's profile.
mkdir -m 700 "$scratch/runtime"
export XDG_RUNTIME_DIR="$scratch/runtime" XDG_CACHE_HOME="$scratch/cache" XDG_DATA_HOME="$scratch/data" \
       XDG_CONFIG_HOME="$scratch/config" QTWEBENGINE_DISABLE_SANDBOX=1 QT_LOGGING_RULES="lumeq.webpanes.debug=true"

command=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/tv.lumeq.livetv.desktop")
"$root/usr/bin/$command" >"$scratch/launcher.log" 2>&1 &
launcher_pid=$!

find_children() {
  player_pid=$(child_running "$launcher_pid" "$player") &&
    service_pid=$(child_running "$launcher_pid" "$root/usr/bin/lumeq-channel-service")
}
wait_for 120 find_children || { cat "$scratch/launcher.log"; fail "the launcher did not start the installed service and player"; }

window_mapped() { xdotool search --onlyvisible --pid "$player_pid" >/dev/null 2>&1; }
wait_for 180 window_mapped || { cat "$scratch/launcher.log"; fail "the installed player's window did not map"; }
echo "the installed player's window mapped (player $player_pid, service $service_pid)"

# The service logs every request: the player's list window asked it for the channel list.
list_loaded() { grep -Eq '"GET /livetv/list1\.php[^"]*" 200 ' "$scratch/launcher.log"; }
wait_for 180 list_loaded || { cat "$scratch/launcher.log"; fail "the channel list was not loaded from the launcher's service"; }
echo "the list window loaded the channel list from the launcher's service"
module=$(sed -n 's/^lumeq.webpanes: web panes module loaded from //p' "$scratch/launcher.log")
[[ "$module" == "$root/usr/lib/"*"/lumeq-web-panes.so" ]] || { cat "$scratch/launcher.log"; fail "the web panes module came from '$module', not the installed tree"; }
echo "the player loaded the installed web panes module $module"

# A second start from the menu: the service answers already, so the launcher starts none and
# the second player hands over to the first and ends.
second_status=0
timeout 120 "$root/usr/bin/$command" >"$scratch/second.log" 2>&1 || second_status=$?
[ "$second_status" -eq 0 ] || { cat "$scratch/second.log"; fail "the second start ended with $second_status"; }
kill -0 "$player_pid" && kill -0 "$service_pid" || fail "a second start stopped the first player or its service"
! grep 'lumeq-channel-service\|pages on http' "$scratch/second.log" || fail "the second start ran a service of its own"

# Ending the launcher (a logout) ends the player, and the service goes with it.
kill -TERM "$launcher_pid"
wait_for 120 gone "$launcher_pid" || fail "the launcher did not end"
wait "$launcher_pid" 2>/dev/null || true
wait_for 60 gone "$player_pid" || fail "the player outlived its launcher"
wait_for 60 gone "$service_pid" || fail "the service outlived the player"
! answers || fail "port $service_port still answers after the service ended"
echo "the player and its service ended with the launcher"
