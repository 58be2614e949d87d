# shellcheck shell=bash
# Sourced by scripts/test: the steps that make up the test command and their counts. Every
# piece of work is one step: `step NAME [--needs STEP]... COMMAND [ARGS...]`. A step whose
# command fails fails the whole run; a step that needs a failed (or skipped) step is skipped.
# `summary` names the failed and skipped steps and ends with `tests: N passed, M failed`, and
# fails when any step did. TEST_STEPS, an extended regular expression, runs only the steps whose
# name matches. Sourced from the source tree, which is root.

root=$PWD
passed=0
failed=0
failed_steps=()
skipped_steps=()

listed() {
  local name=$1 entry
  shift
  for entry in "$@"; do [[ $entry == "$name" ]] && return 0; done
  return 1
}

step() {
  local name=$1 needed
  shift
  local needs=()
  while [[ ${1:-} == --needs ]]; do
    needs+=("$2")
    shift 2
  done
  [[ $name =~ ${TEST_STEPS:-.} ]] || return 0
  for needed in "${needs[@]}"; do
    if listed "$needed" "${failed_steps[@]}" "${skipped_steps[@]}"; then
      echo "== $name: skipped, it needs \"$needed\""
      skipped_steps+=("$name")
      return 1
    fi
  done
  echo "== $name"
  local started=$SECONDS
  if ! "$@"; then
    echo "== $name: FAILED after $((SECONDS - started)) s"
    failed_steps+=("$name")
    return 1
  fi
  echo "== $name: done in $((SECONDS - started)) s"
}

# Configures a build of the test command's: warnings fail it.
configure() {
  cmake -S . -B "$1" -G Ninja -DTVFM_WERROR=ON "${@:2}" >/dev/null
}

# Runs one build's suites; ctest's summary line is counted into the totals.
suites() {
  local dir=$1 status=0 summary
  (cd "$dir" && ctest --output-on-failure --no-tests=error -j"$(nproc)") | tee "$dir/ctest.log" ||
    status=$?
  summary=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$dir/ctest.log" | tail -1)
  if [[ $summary =~ ([0-9]+)\ tests\ failed\ out\ of\ ([0-9]+) ]]; then
    failed=$((failed + BASH_REMATCH[1]))
    passed=$((passed + BASH_REMATCH[2] - BASH_REMATCH[1]))
  fi
  return $status
}

# Runs a command that counts as one test.
one_test() {
  if "$@"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    return 1
  fi
}

with_sanitizers() {
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    LSAN_OPTIONS=suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 "$@"
}

summary() {
  echo "== summary, all steps in $SECONDS s"
  for name in "${skipped_steps[@]}"; do echo "skipped: $name"; done
  for name in "${failed_steps[@]}"; do echo "failed: $name"; done
  echo "tests: ${passed} passed, ${failed} failed"
  [[ ${#failed_steps[@]} -eq 0 && ${#skipped_steps[@]} -eq 0 ]]
}
