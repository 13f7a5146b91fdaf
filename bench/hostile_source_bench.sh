#!/usr/bin/env bash
# The channel service against playlist sources of its size cap that are hard on a reader
# (bench/make_hostile_sources.py): builds the service in Release mode into build-release/ and
# runs it once per source, the source in the playlist folder and then as a web address served on
# loopback, while bench/answer_wait.py asks it for a page over and over until the source has been
# read and the list made anew. Prints the worst answer time and the service's peak resident size
# per source against the targets; exits 1 when one is missed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-release
"$root/bench/release_build.sh" lumeq-channel-service
work=$(mktemp -d)
server=""
cleanup() {
  if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
python3 "$root/bench/make_hostile_sources.py" "$work"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server --bind 127.0.0.1 --directory "$work" "$port" >/dev/null 2>&1 &
server=$!
listening=""
for _ in $(seq 100); do
  python3 -c "import socket; socket.create_connection(('127.0.0.1', $port), 1)" 2>/dev/null && { listening=1; break; }
  sleep 0.1
done
[ -n "$listening" ] || { echo "the loopback web server did not start" >&2; exit 1; }
service=$build/service/lumeq-channel-service
targets=(--max-wait "${LUMEQ_BENCH_MAX_WAIT_MS:-100}" --max-peak "${LUMEQ_BENCH_MAX_PEAK_MB:-200}")
status=0
for source in newlines entries one_line utf16; do
  echo "== $source.m3u in the playlist folder"
  python3 "$root/bench/answer_wait.py" --until "playlist $source.m3u: " --then 3 "${targets[@]}" \
    --in-playlist-folder "$work/$source.m3u" "$service" || status=1
  # An address is logged once before its first fetch and again once its copy is read.
  address=http://127.0.0.1:$port/$source.m3u
  echo "== $address"
  python3 "$root/bench/answer_wait.py" --until "playlist $address: " --times 2 --then 3 "${targets[@]}" \
    "$service" --playlist "$address" || status=1
done
exit $status
