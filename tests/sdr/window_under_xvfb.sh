#!/usr/bin/env bash
# The window on an SDR stick, on a virtual X display, driven through AT-SPI in a D-Bus session
# of its own: the device list shows the stick, Play then ">>" stop on the band's first station,
# and there the signal bar reads above 0.
#   window_under_xvfb.sh TVFM BAND MODULE_DIR CENTRE_HZ FIRST_STATION_MHZ
# The band is played around CENTRE_HZ, so that its first station lies above the frequency
# the window starts at.
set -euo pipefail
if [[ ${1:-} != --in-session ]]; then
  exec dbus-run-session -- "$0" --in-session "$@"
fi
here=$(dirname "$0")
# shellcheck source=tests/support/window_on_xvfb.sh
. "$(dirname "$0")/../support/window_on_xvfb.sh"

tvfm=$2 band=$3 modules=$4 centre=$5 first=$6
export XDG_RUNTIME_DIR=$work
chmod 700 "$work"

start_xvfb "$work" || fail "no virtual display"
env -u QT_QPA_PLATFORM -u TVFM_SIM QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
  SOAPY_SDR_PLUGIN_PATH="$modules" SOAPY_SDR_ROOT=/nonexistent TVFM_SDR_DRIVERS=tvfmtest \
  TVFM_ALSA_PLAYBACK=null \
  TVFM_TEST_SDR="serial=T1,label=SDR stick,file=$band.cu8,centre=$centre,rate=2400000,pace=real" \
  "$tvfm" 2>"$work/tvfm.log" &
tvfm_pid=$!

result=$(/usr/bin/python3 "$here/window_drive.py" "SDR stick" 60) ||
  fail "could not drive the window: $(cat "$work/tvfm.log")"
mapfile -t lines <<<"$result"
[[ ${lines[0]} == *"SDR stick"* ]] || fail "the device list holds: ${lines[0]}"
[[ ${lines[1]} == "$first" ]] || fail "the search stopped at ${lines[1]}, not $first: $(cat "$work/tvfm.log")"
((lines[2] > 0)) || fail "the signal bar reads ${lines[2]} at $first"
echo "tvfm on the SDR stick: listed, Play then >> reached $first with the bar at ${lines[2]}"
