#!/usr/bin/env bash
# Runs a command on a private X display (Xvfb) with a window manager (openbox),
# then stops both. Exits with the command's status.
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 command [args...]" >&2; exit 2; }
# Xvfb, openbox and xdpyinfo come with the project's packages; a fresh machine has none.
"$(dirname "$0")/install-deps.sh"

display=""
for n in $(seq 90 140); do
  if [ ! -e "/tmp/.X${n}-lock" ] && [ ! -e "/tmp/.X11-unix/X${n}" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free X display number" >&2; exit 1; }

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
wm_pid=""
runtime_dir=$(mktemp -d)
chmod 700 "$runtime_dir"
cleanup() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$runtime_dir"
}
trap cleanup EXIT

for _ in $(seq 1 100); do
  DISPLAY="$display" xdpyinfo >/dev/null 2>&1 && break
  sleep 0.1
done
DISPLAY="$display" xdpyinfo >/dev/null 2>&1 || { echo "Xvfb did not start on $display" >&2; exit 1; }

DISPLAY="$display" openbox --sm-disable >/dev/null 2>&1 &
wm_pid=$!
# The command starts once openbox manages the screen: a program quicker to map its
# windows than openbox to start would otherwise race it for them.
for _ in $(seq 1 100); do
  DISPLAY="$display" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.1
done

export DISPLAY="$display" XDG_RUNTIME_DIR="$runtime_dir" QT_QPA_PLATFORM=xcb
set +e
"$@"
status=$?
set -e
exit $status
