# shellcheck shell=bash
# What the shell tests share: `fail MESSAGE` writes "FAIL: MESSAGE" on standard error and counts
# it, and the test ends with `passed [SUMMARY]`, which prints SUMMARY when nothing failed and
# gives the test's status.
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

passed() {
  [[ $failures -eq 0 ]] || return 1
  [[ $# -eq 0 ]] || echo "$*"
}
