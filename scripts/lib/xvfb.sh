# shellcheck shell=bash
# Sourced by the scripts that need a virtual X display (the demo, the window tests, the
# start-up benchmark).
#
# start_xvfb WORK [SCREEN]: starts Xvfb on a free display (it writes the display's number to a
# pipe in WORK once it accepts clients), sets xvfb_pid and exports DISPLAY. Fails with Xvfb's
# log on stderr when no display is announced within 30 s. SCREEN defaults to 1024x768x24.
start_xvfb() {
  local work=$1 screen=${2:-1024x768x24} display
  mkfifo "$work/display"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  # shellcheck disable=SC2034 # for the script that sourced this, which ends Xvfb
  xvfb_pid=$!
  if ! read -r -t 30 display <"$work/display"; then
    echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2
    return 1
  fi
  export DISPLAY=":$display"
}
