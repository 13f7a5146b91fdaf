# Shared by the packaging tests: failing with a reason, bounded polling, the package at hand.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# wait_for SECONDS COMMAND...: runs COMMAND every tenth of a second until it succeeds;
# false when SECONDS pass first.
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# the_deb FOLDER: the one package that make_deb.sh left there.
the_deb() {
  local debs=("$1"/lumeq-live-tv_*.deb)
  [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one lumeq-live-tv package in $1, found: ${debs[*]}"
  echo "${debs[0]}"
}

# gone PID: the process has ended (an ended child of this shell stays a zombie until it is
# waited for).
gone() {
  local state
  state=$(ps -o stat= -p "$1") || return 0
  [[ "$state" == Z* ]]
}

# child_running PARENT PATH: the child process of PARENT that runs the program at PATH, if any.
child_running() {
  local pid
  for pid in $(ps -o pid= --ppid "$1"); do
    [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$2" ] && { echo "$pid"; return 0; }
  done
  return 1
}

# end_started PID...: ends only what the test started, by the ids it checked, and waits for
# each; the next test may want the service's ports.
end_started() {
  local pid
  for pid in "$@"; do
    [[ "$pid" =~ ^[0-9]+$ ]] && [ "$pid" -gt 1 ] || continue
    kill -TERM "$pid" 2>/dev/null && { wait_for 60 gone "$pid" || true; }
  done
  wait 2>/dev/null || true
}
