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
