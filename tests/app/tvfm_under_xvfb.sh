#!/usr/bin/env bash
# Runs the real program on a virtual X display. On the default simulated cards it must open its
# window "Form1" with its icon in _NET_WM_ICON, close on WM_DELETE_WINDOW as from a window
# manager, and exit with status 0.
# A malformed TVFM_SIM or TVFM_V4L2_SETTLE_MS must stop it with status 2 and one line on
# stderr, before any window, and --version must print the name and version and open none
# either; written to a full device or a closed standard output it must fail with status 1 and
# one line. SIGTERM, SIGHUP and SIGINT must end it as the close does, with status 0, and one
# ignored at the start must stay ignored.
set -euo pipefail
# shellcheck source=tests/support/window_on_xvfb.sh
. "$(dirname "$0")/../support/window_on_xvfb.sh"

tvfm=$1
xwin=$2
version=$3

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
  'tvfm: TVFM_SIM: device 1 "tuner:A\nB\x1B[2J,x": unknown option "x", expected fm=MHZ@STRENGTH[:NAME[:TYPE[:TEXT]]]+..., volume=N, nobag or nords'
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

for output in /dev/full closed; do
  status=0
  if [[ $output == closed ]]; then
    env -u DISPLAY "$tvfm" --version >&- 2>"$work/err" || status=$?
    reason="Bad file descriptor"
  else
    env -u DISPLAY "$tvfm" --version >"$output" 2>"$work/err" || status=$?
    reason="No space left on device"
  fi
  [[ $status -eq 1 ]] || fail "--version to $output: exit status $status, expected 1"
  [[ $(cat "$work/err") == "tvfm: standard output: $reason" ]] ||
    fail "--version to $output: stderr was: $(cat "$work/err")"
  echo "--version to $output: exit status 1, one line on stderr"
done

# Whether the process's signal mask FIELD (SigIgn, SigCgt) in /proc holds the signal NUMBER.
in_mask() {
  local pid=$1 field=$2 number=$3 mask
  mask=$(awk -v field="$field:" '$1 == field { print $2 }' "/proc/$pid/status")
  (((16#$mask >> (number - 1)) & 1))
}

# A shell without job control starts a background command with SIGINT ignored, which the
# program keeps: env gives each signal its default first, or ignores the one asked.
start_window() {
  env -u QT_QPA_PLATFORM TVFM_SIM=1 env --default-signal=TERM,HUP,INT "$@" "$tvfm" \
    2>"$work/tvfm.log" &
  tvfm_pid=$!
  "$xwin" wait Form1 60 "$tvfm_pid" >/dev/null || fail "no window Form1: $(cat "$work/tvfm.log")"
}

for signal in TERM HUP INT; do
  start_window
  number=$(kill -l "$signal")
  in_mask "$tvfm_pid" SigCgt "$number" || fail "SIG$signal is not caught"
  kill -s "$signal" "$tvfm_pid"
  status=0
  wait "$tvfm_pid" || status=$?
  tvfm_pid=
  [[ $status -eq 0 ]] ||
    fail "tvfm exited with status $status after SIG$signal: $(cat "$work/tvfm.log")"
  echo "SIG$signal: the window closed, exit status 0"
done

start_window --ignore-signal=HUP
in_mask "$tvfm_pid" SigIgn "$(kill -l HUP)" || fail "SIGHUP ignored at the start is not ignored"
kill -s HUP "$tvfm_pid"
"$xwin" close Form1 || fail "could not close Form1 after the ignored SIGHUP"
status=0
wait "$tvfm_pid" || status=$?
tvfm_pid=
[[ $status -eq 0 ]] || fail "tvfm exited with status $status: $(cat "$work/tvfm.log")"
echo "SIGHUP ignored at the start: still ignored, closed with status 0"
