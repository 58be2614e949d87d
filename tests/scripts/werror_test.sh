#!/usr/bin/env bash
# Warnings fail only the builds that the test command configures: a build from source of any
# type compiles without -Werror, and the test command's configure turns it on.
#   werror_test.sh   (run from the source tree)
set -uo pipefail

cd "$(dirname "$0")/../.." || exit 1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=tests/support/failures.sh
. tests/support/failures.sh
# shellcheck source=scripts/lib/steps.sh
. scripts/lib/steps.sh

# Whether the build in DIR compiles its sources with -Werror.
werror() {
  grep -q -- '-Werror' "$1/compile_commands.json"
}

for type in "" Debug RelWithDebInfo Release; do
  dir=$work/build-${type:-default}
  if ! cmake -S . -B "$dir" -G Ninja ${type:+-DCMAKE_BUILD_TYPE=$type} -DTVFM_BUILD_TESTS=OFF \
    >"$work/log" 2>&1; then
    fail "a ${type:-default} build does not configure: $(tail -5 "$work/log")"
  elif werror "$dir"; then
    fail "a ${type:-default} build from source compiles with -Werror"
  fi
done

dir=$work/build-test-command
if ! configure "$dir" -DCMAKE_BUILD_TYPE=Debug -DTVFM_BUILD_TESTS=OFF; then
  fail "the test command's configure failed"
elif ! werror "$dir"; then
  fail "the test command's build compiles without -Werror"
fi

passed "-Werror is on in the test command's builds only"
