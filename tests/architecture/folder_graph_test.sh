#!/bin/bash
# The folder graph script passes a tree whose folders include only what their libraries use (and
# what those use), and fails on a circle, through a third folder too, on an include of a folder
# the library does not use, and on one test suite including another:
# folder_graph_test.sh PYTHON SCRIPT.
set -euo pipefail
python=$1 script=$2
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

write() { mkdir -p "$tree/$(dirname "$1")"; printf '%s\n' "${@:2}" >"$tree/$1"; }
passes() { "$python" "$script" "$tree" >"$tree/out" || { cat "$tree/out"; echo "refused: $1"; exit 1; }; }
fails() {
  if "$python" "$script" "$tree" >"$tree/out"; then cat "$tree/out"; echo "passed: $1"; exit 1; fi
  grep -q "^$2" "$tree/out" || { cat "$tree/out"; echo "not named ($2): $1"; exit 1; }
}

write stream_rules/CMakeLists.txt 'lumeq_folder_library(stream_rules SOURCES r.h USES Qt6::Core)'
write stream_rules/r.h '#pragma once'
write src/low/CMakeLists.txt 'lumeq_folder_library(low SOURCES a.h USES Qt6::Core lumeq_stream_rules)'
write src/low/a.h '#pragma once' '#include "stream_rules/r.h"'
write src/mid/CMakeLists.txt 'lumeq_folder_library(mid SOURCES b.h USES lumeq_low)'
write src/mid/b.h '#pragma once' '#include "low/a.h"'
write src/top/CMakeLists.txt 'lumeq_folder_library(top' '  SOURCES c.cpp' '  USES lumeq_mid)'
write src/top/c.cpp '#include "mid/b.h"' '#include "low/a.h"' '#include <QString>'
write service/base/CMakeLists.txt 'lumeq_folder_library(base PREFIX service_ SOURCES d.h USES lumeq_stream_rules)'
write service/base/d.h '#pragma once' '#include "stream_rules/r.h"'
write service/channel_service.cpp '#include "base/d.h"'
write tests/support/s.h '#pragma once' '#include "top/c.h"'
write tests/one/t.cpp '#include "support/s.h"' '#include "mid/b.h"' '#include "base/d.h"'
passes "a tree that only includes downwards"
grep -qx 'src/top -> src/low (1)' "$tree/out" || { cat "$tree/out"; echo "an edge is missing"; exit 1; }
grep -qx 'service -> service/base (1)' "$tree/out" || { cat "$tree/out"; echo "the service's top is missing"; exit 1; }

write src/side/CMakeLists.txt 'lumeq_folder_library(side SOURCES e.h USES lumeq_low)'
write src/side/e.h '#pragma once' '#include "mid/b.h"'
fails "an include of a folder the library does not use" "edges the layers do not allow: src/side -> src/mid"
rm -r "$tree/src/side"

write tests/two/u.cpp '#include "one/t.h"'
write tests/one/t.h '#pragma once'
fails "one suite including another" "edges the layers do not allow: tests/two -> tests/one"
rm -r "$tree/tests/two"
passes "the tree again"

write src/low/a.cpp '#include "top/c.h"'
write src/top/c.h '#pragma once'
fails "a circle through three folders" "circle: "
