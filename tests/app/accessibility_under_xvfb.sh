#!/usr/bin/env bash
# The window as a screen reader reads it through AT-SPI: every control's role and name, and
# the label that each labelled control is labelled by. The real program runs on a virtual X
# display, in a D-Bus session of its own where the accessibility bus starts on demand:
#   accessibility_under_xvfb.sh TVFM
set -euo pipefail
if [[ ${1:-} != --in-session ]]; then
  exec dbus-run-session -- "$0" --in-session "$@"
fi
# shellcheck source=tests/support/window_on_xvfb.sh
. "$(dirname "$0")/../support/window_on_xvfb.sh"

tvfm=$2
reader=$(dirname "$0")/accessible_tree.py
export XDG_RUNTIME_DIR=$work
chmod 700 "$work"

start_xvfb "$work" || fail "no virtual display"
env -u QT_QPA_PLATFORM QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 TVFM_SIM=1 "$tvfm" 2>"$work/tvfm.log" &
tvfm_pid=$!

tree=$("$reader" tvfm Form1 60) || fail "no accessible window Form1: $(cat "$work/tvfm.log")"
expected=$'label\tTV Tuners:\t
label\tFM:\t
label\tVolume\t
combo box\tTV Tuners\tTV Tuners:
push button\tPlay\t
push button\tSearch up\t
push button\tStop\t
slider\tVolume\tVolume
text\tFM\tFM:
progress bar\tSignal strength\t
push button\tSearch down\t'
[[ $tree == "$expected" ]] || fail "the window through AT-SPI (role, name, labelled by):
$tree"
echo "tvfm through AT-SPI: every control named, the device list, frequency box and slider labelled"
