# shellcheck shell=bash
# Sourced by the tests that run the window on a virtual X display: a folder of the test's own
# in $work, removed at the end with the window (its process in $tvfm_pid) and Xvfb (which
# start_xvfb, from scripts/lib/xvfb.sh, starts in it); `fail MESSAGE` ends the test at once.
here_support=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=scripts/lib/xvfb.sh
. "$here_support/../../scripts/lib/xvfb.sh"

work=$(mktemp -d)
xvfb_pid=
tvfm_pid=
cleanup() {
  if [[ -n $tvfm_pid ]]; then kill "$tvfm_pid" 2>/dev/null || true; fi
  if [[ -n $xvfb_pid ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
