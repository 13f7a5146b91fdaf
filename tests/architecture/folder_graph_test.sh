#!/bin/bash
# The folder graph script fails on folders that include each other, through a third one too,
# and passes a tree that only includes downwards: folder_graph_test.sh PYTHON SCRIPT.
set -euo pipefail
python=$1 script=$2
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

write() { mkdir -p "$tree/$(dirname "$1")"; printf '%s\n' "${@:2}" >"$tree/$1"; }
write src/low/a.h '#pragma once'
write src/mid/b.h '#pragma once' '#include "low/a.h"'
write src/top/c.cpp '#include "mid/b.h"' '#include "low/a.h"' '#include <QString>'
"$python" "$script" "$tree/src" >"$tree/out" || { cat "$tree/out"; echo "a downward tree was refused"; exit 1; }
grep -qx 'top -> mid (1)' "$tree/out" || { cat "$tree/out"; echo "an edge is missing"; exit 1; }

write src/low/a.cpp '#include "top/c.h"'
if "$python" "$script" "$tree/src" >"$tree/out"; then cat "$tree/out"; echo "a circle through three folders passed"; exit 1; fi
grep -q '^circle: ' "$tree/out" || { cat "$tree/out"; echo "the circle was not named"; exit 1; }
