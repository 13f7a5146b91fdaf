#!/usr/bin/env bash
# The picture of the guide in a browser window beside the running player (docs/ by default):
# builds the player against a service on ports of its own (LUMEQ_SHOT_PORT, 18570, and the two
# after it) into build-shots/ (or LUMEQ_SHOT_BUILD), then on a private display runs the service on
# a dozen channels and their guide (scripts/guide-shot-inputs.py; the streams are one clip made
# with ffmpeg, served on loopback), the player, and one Qt WebEngine view of the service's home
# page; clicks a channel's name in the guide, so that the player plays it, and takes the screen.
#   scripts/guide-beside-player.sh [PICTURE]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LUMEQ_SHOT_BUILD:-$root/build-shots}
port=${LUMEQ_SHOT_PORT:-18570}

if [ "${1:-}" != "--on-display" ]; then
  out=$(realpath -m "${1:-$root/docs/guide-beside-player.png}")
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLUMEQ_SERVICE_HOST="http://127.0.0.1:$port" -DLUMEQ_MAKER_SITE="http://127.0.0.1:$((port + 1))" >/dev/null
  cmake --build "$build" -j2 --target lumeq-live-tv lumeq-web-panes lumeq-channel-service lumeq-bench-web-view
  for p in "$port" $((port + 1)) $((port + 2)); do
    if ! python3 -c "import socket,sys; s=socket.socket(); s.bind(('127.0.0.1', int(sys.argv[1])))" "$p" 2>/dev/null; then
      echo "port $p is taken: set LUMEQ_SHOT_PORT to another and build again" >&2
      exit 1
    fi
  done
  exec "$root/scripts/with-display.sh" "$0" --on-display "$out"
fi
out=$2

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do [ "$p" -gt 1 ] && kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/media" "$work/service" "$work/player" "$work/run"
chmod 700 "$work/run"
ffmpeg -hide_banner -loglevel error -nostdin -y -f lavfi -i "testsrc2=size=320x180:rate=10" -t 300 \
  -c:v libx264 -preset ultrafast -g 10 -pix_fmt yuv420p "$work/media/kanal.ts"
media_port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server --bind 127.0.0.1 --directory "$work/media" "$media_port" >/dev/null 2>&1 &
pids+=($!)
python3 "$root/scripts/guide-shot-inputs.py" "$work" "$media_port"

XDG_CONFIG_HOME=$work/service XDG_DATA_HOME=$work/service XDG_CACHE_HOME=$work/service \
  "$build/service/lumeq-channel-service" --port "$port" --maker-port $((port + 1)) --icecast-port $((port + 2)) \
  --playlist "$work/kanallar.m3u" --epg "$work/rehber.xml" >"$work/service.log" 2>&1 &
pids+=($!)
for _ in $(seq 1 150); do grep -q "guide rehber.xml" "$work/service.log" && break; sleep 0.2; done
grep -q "guide rehber.xml" "$work/service.log" || { cat "$work/service.log" >&2; exit 1; }

# As root, Qt WebEngine cannot keep its sandbox; the display has no GPU.
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1
export QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu
XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/player XDG_DATA_HOME=$work/player XDG_CACHE_HOME=$work/player \
  "$build/src/app/lumeq-live-tv" >"$work/player.log" 2>&1 &
player_pid=$!
pids+=($player_pid)
XDG_RUNTIME_DIR=$work/run "$build/bench/lumeq-bench-web-view" "http://127.0.0.1:$port/" >"$work/view.log" 2>&1 &
view_pid=$!
pids+=($view_pid)
sleep 8

# The player to the screen's top left corner (its list window stays docked beside it), the
# guide to the right of them.
read -r player _ < <(for w in $(xdotool search --onlyvisible --pid "$player_pid"); do
  eval "$(xdotool getwindowgeometry --shell "$w")"; echo "$X $w"; done | sort -n | awk '{printf "%s ", $2} END {print ""}')
xdotool windowmove "$player" 0 0
guide=$(xdotool search --sync --onlyvisible --pid "$view_pid" | head -1)
xdotool windowmove "$guide" 625 0 windowsize "$guide" 655 620
sleep 3
# The first channel's name in the guide: the player plays it.
xdotool mousemove --window "$guide" 80 150 click 1
sleep 6
xdotool mousemove 1270 1010
sleep 1
import -window root "$work/screen.png"
convert "$work/screen.png" -crop 1280x620+0+0 +repage "$out"
grep -q '"POST /livetv/pick" 200' "$work/service.log" || { echo "the click in the guide picked nothing" >&2; exit 1; }
echo "$out"
