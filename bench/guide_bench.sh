#!/usr/bin/env bash
# The channel service's program guide and playlist readers on big inputs: builds
# lumeq-bench-guide in Release mode into build-release/, writes a 100 MB XMLTV guide and a
# 10,000-entry playlist into a temporary folder (bench/make_guide.py; LUMEQ_BENCH_GUIDE_MB
# changes the size; the service gets the playlist's loopback-only twin), and reads them, the guide plain and then gzip-packed. Prints read times,
# the guide's MB/s and the peak resident size against the targets; exits 1 when one is missed.
# Then the service itself reads the plain guide while it is asked for a page again and again:
# the longest wait for an answer meanwhile.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-release
"$root/bench/release_build.sh" lumeq-bench-guide lumeq-channel-service
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$root/bench/make_guide.py" "$work" --megabytes "${LUMEQ_BENCH_GUIDE_MB:-100}"
status=0
echo "== plain"
"$build/bench/lumeq-bench-guide" "$work/guide.xml" "$work/playlist.m3u" || status=1
python3 "$root/bench/answer_wait.py" --until "guide guide.xml: " "$build/service/lumeq-channel-service" \
  --playlist "$work/loopback.m3u" --epg "$work/guide.xml" || status=1
gzip -k "$work/guide.xml"
echo "== gzip"
"$build/bench/lumeq-bench-guide" "$work/guide.xml.gz" "$work/playlist.m3u" || status=1
exit $status
