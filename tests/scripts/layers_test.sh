#!/usr/bin/env bash
# The layers check passes on the tree as it is, and fails, naming the file, the line and the
# folders, for each include or named source planted where it runs up or sideways, and for a
# source in a folder that the layers leave out. Each plant goes into a fresh copy of the tree.
#   layers_test.sh   (run from the source tree)
set -uo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
check=$root/scripts/lib/layers.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=tests/support/failures.sh
. "$root/tests/support/failures.sh"

(cd "$root" && git ls-files -z --cached --others --exclude-standard) |
  (cd "$root" && tar --null --ignore-failed-read -T - -cf - 2>/dev/null) >"$work/tree.tar"
fresh_copy() {
  rm -rf "$work/tree"
  mkdir "$work/tree"
  tar -xf "$work/tree.tar" -C "$work/tree"
}

fresh_copy
"$check" "$work/tree" >"$work/out" 2>&1 || fail "the check fails on the tree as it is: $(cat "$work/out")"

# FILE|LINE PLANTED AT ITS END|WHAT THE CHECK SAYS
while IFS='|' read -r file planted said; do
  fresh_copy
  mkdir -p "$(dirname "$work/tree/$file")"
  printf '%s\n' "$planted" >>"$work/tree/$file"
  line=$(wc -l <"$work/tree/$file")
  [[ -n $said ]] && said="$file:$line: $said"
  [[ -z $said ]] && said="$file: stands in no folder of the layers (scripts/lib/layers.sh)"
  if "$check" "$work/tree" >"$work/out" 2>&1; then
    fail "the check passed with $file naming ${planted#*\"}"
  elif [[ $(cat "$work/out") != "$said" ]]; then
    fail "with $planted in $file the check said: $(cat "$work/out")"
  fi
done <<'CASES'
platform/sim/card.cpp|#include "tuner/tdstvtuner.h"|platform/sim names tuner/tdstvtuner.h, and platform/sim does not stand on tuner
tuner/seek.cpp|#include "platform/sim/card.h"|tuner names platform/sim/card.h, and tuner does not stand on platform/sim
platform/calls/call_log.cpp|#include "platform/com/unknown.h"|platform/calls names platform/com/unknown.h, and platform/calls does not stand on platform/com
platform/windows/include/platform/calls/hresult.h|#include "platform/graph/dshow.h"|platform/calls names platform/graph/dshow.h, and platform/calls does not stand on platform/graph
form/form1_design.h|#include "app/handler_guard.h"|form names app/handler_guard.h, and form does not stand on app
app/unit1.cpp|#include "app/windows/unit1.h"|app names app/windows/unit1.h, and app does not stand on app/windows
ctl/windows/main.cpp|#include "app/exception_text.h"|ctl/windows names app/exception_text.h, and ctl/windows does not stand on app
platform/windows/CMakeLists.txt|file(GLOB more ${PROJECT_SOURCE_DIR}/tuner/*.cpp)|platform/windows names tuner/*.cpp, and platform/windows does not stand on tuner
widgets/slider.cpp|int slider;|
CASES

passed "the layers check finds an include that runs up or sideways, and a folder left out"
