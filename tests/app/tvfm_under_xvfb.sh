#!/usr/bin/env bash
# Runs the real program on a virtual X display. On the default simulated cards it must open its
# window "Form1" with its icon in _NET_WM_ICON, close on WM_DELETE_WINDOW as from a window
# manager, and exit with status 0.
# A malformed TVFM_SIM or TVFM_V4L2_SETTLE_MS must stop it with status 2 and one line on
# stderr, before any window, and --version must print the name and version and open none
# either.
set -euo pipefail
. "$(dirname "$0")/../../scripts/lib/xvfb.sh"

tvfm=$1
xwin=$2
version=$3
work=$(mktemp -d)
xvfb_pid=
tvfm_pid=
cleanup() {
  [[ -n $tvfm_pid ]] && kill "$tvfm_pid" 2>/dev/null || true
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

start_xvfb "$work" || fail "no virtual display"

env -u QT_QPA_PLATFORM TVFM_SIM=1 "$tvfm" 2>"$work/tvfm.log" &
tvfm_pid=$!
"$xwin" wait Form1 60 "$tvfm_pid" >/dev/null || fail "no window Form1: $(cat "$work/tvfm.log")"
icons=$("$xwin" icon Form1 30) || fail "the window has no _NET_WM_ICON"
"$xwin" close Form1 || fail "could not close Form1"
status=0
wait "$tvfm_pid" || status=$?
tvfm_pid=
[[ $status -eq 0 ]] || fail "tvfm exited with status $status after the close: $(cat "$work/tvfm.log")"
echo "TVFM_SIM=1: window Form1 opened with the icon sizes $icons, closed, exit status 0"

# Without a display, a program that got as far as its application object would abort instead.
# Each refused setting: status 2, one line on stderr, nothing on stdout.
refused() {
  local setting=$1 expected=$2 status=0
  env -u DISPLAY QT_QPA_PLATFORM=xcb TVFM_SIM=1 "$setting" "$tvfm" >"$work/out" 2>"$work/err" ||
    status=$?
  [[ $status -eq 2 ]] || fail "$setting: exit status $status, expected 2: $(cat "$work/err")"
  [[ $(cat "$work/err") == "$expected" ]] || fail "$setting: stderr was: $(cat "$work/err")"
  [[ $(wc -l <"$work/err") -eq 1 ]] || fail "$setting: more than one line on stderr"
  [[ ! -s $work/out ]] || fail "$setting: wrote to stdout: $(cat "$work/out")"
  echo "$(printf %q "$setting"): exit status 2, one line on stderr, no window"
}
refused TVFM_SIM=bogus \
  'tvfm: TVFM_SIM: device 1 "bogus": unknown kind "bogus", expected "tuner" or "camera"'
refused TVFM_SIM=$'tuner:A\nB\x1b[2J,x' \
  'tvfm: TVFM_SIM: device 1 "tuner:A\nB\x1B[2J,x": unknown option "x", expected fm=MHZ@STRENGTH+..., volume=N or nobag'
refused TVFM_SIM=@/nonexistent/tvfm-cards \
  'tvfm: TVFM_SIM=@/nonexistent/tvfm-cards: No such file or directory'
refused TVFM_V4L2_SETTLE_MS=300ms \
  'tvfm: TVFM_V4L2_SETTLE_MS: "300ms" is not a whole number of milliseconds from 0 to 500'

status=0
env -u DISPLAY QT_QPA_PLATFORM=xcb "$tvfm" --version >"$work/out" 2>"$work/err" || status=$?
[[ $status -eq 0 ]] || fail "--version: exit status $status: $(cat "$work/err")"
[[ $(cat "$work/out") == "tvfm $version" ]] || fail "--version printed: $(cat "$work/out")"
[[ ! -s $work/err ]] || fail "--version: wrote to stderr: $(cat "$work/err")"
echo "--version: tvfm $version, exit status 0, no window"
