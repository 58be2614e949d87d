#!/usr/bin/env bash
# This command must fail when a source does not compile: run its first build on a copy of the
# tree with one source broken, and expect the build step to fail and be named at the end.
#   self_check.sh   (run from the source tree)
set -uo pipefail

status=0
copy=$(mktemp -d)
git ls-files -z --cached --others --exclude-standard |
  tar --null --ignore-failed-read -T - -cf - 2>/dev/null | tar -xf - -C "$copy"
source=$(cd "$copy" && find tuner -maxdepth 1 -name '*.cpp' | sort | head -1)
echo 'this is not C++' >>"$copy/$source"
TEST_STEPS='^build-tests: (configure|build)$' "$copy/scripts/test" >"$copy.log" 2>&1 ||
  status=$?
ending=$(tail -2 "$copy.log")
rm -rf "$copy"
if [[ $status -ne 0 && $ending == $'failed: build-tests: build\ntests: 0 passed, 0 failed' ]]; then
  echo "a broken $source fails the build step"
  rm -f "$copy.log"
  exit 0
fi
echo "with a broken $source the run ended with status $status and:"
tail -20 "$copy.log"
rm -f "$copy.log"
exit 1
