#!/usr/bin/env bash
# tvfm.exe under Wine, in a Wine desktop on a virtual X display, with tvfm-simcard.dll
# registered: the window's layout, captions and accessible names, a screenshot, and one session driven from
# outside by tvfm-form-driver.exe (choose "Sim TV Card", Play, ">>", read the box):
#   form_under_wine.sh WINE_RUN PREFIX TVFM_EXE DRIVER_EXE TVFM_SIMCARD_DLL SCREENSHOT
set -uo pipefail
# shellcheck source=scripts/lib/xvfb.sh
. "$(dirname "$0")/../../scripts/lib/xvfb.sh"

wine_run=$1
prefix=$2
tvfm=$3
driver=$4
dll=$5
screenshot=$6
work=$(mktemp -d)
xvfb_pid=
tvfm_pid=
# shellcheck source=tests/support/failures.sh
. "$(dirname "$0")/../support/failures.sh"
cleanup() {
  [[ -n $tvfm_pid ]] && kill "$tvfm_pid" 2>/dev/null
  # The desktop goes back to none, as the other tests of the prefix expect.
  "$wine_run" "$prefix" reg delete 'HKCU\Software\Wine\Explorer' /v Desktop /f >/dev/null 2>&1
  WINEPREFIX=$prefix timeout 30 wineserver -k 2>/dev/null
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
export HOME=$work WINE_TIMEOUT=120
printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$HOME/.asoundrc"

start_xvfb "$work" 1280x1024x24 || exit 1

# Without a window manager, the windows live in a Wine desktop of their own.
"$wine_run" "$prefix" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
"$wine_run" "$prefix" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f \
  >/dev/null 2>&1
TVFM_SIM=1 "$wine_run" "$prefix" regsvr32 /s "$dll" || fail "regsvr32 refused TVFM_SIM=1"

drive() {
  "$wine_run" "$prefix" "$driver" "$@" 2>"$work/driver.err" | tr -d '\r'
  grep -v '^ALSA lib' "$work/driver.err" >&2
}
start_tvfm() {
  "$wine_run" "$prefix" "$tvfm" >"$work/tvfm.log" 2>&1 &
  tvfm_pid=$!
}
stop_tvfm() {
  drive close >/dev/null
  local status=0
  wait "$tvfm_pid" || status=$?
  tvfm_pid=
  [[ $status -eq 0 ]] || fail "tvfm.exe exited with status $status"
}

# The user's decimal separator is read at start-up.
drive decimal , >/dev/null
start_tvfm
[[ $(drive wait 60 text ebFM) == "103,40" ]] || fail "a comma separator does not show as 103,40"
stop_tvfm
drive decimal . >/dev/null

start_tvfm
layout=$(drive wait 60 layout)
expected=$'Label1\tStatic\t4\t9\t53\t13\tTV Tuners:
Label2\tStatic\t4\t36\t18\t13\tFM:
Label3\tStatic\t4\t68\t35\t13\tVolume
lbTuners\tComboBox\t68\t4\t289\t21\t
Button1\tButton\t132\t35\t57\t25\tPlay
Button2\tButton\t316\t36\t41\t25\t>>
Button4\tButton\t196\t35\t65\t25\tStop
tbVolume\tmsctls_trackbar32\t68\t65\t289\t25\t
ebFM\tEdit\t68\t36\t57\t21\t103.40
pbSignal\tmsctls_progress32\t76\t92\t273\t16\t
Button3\tButton\t276\t36\t41\t25\t<<'
[[ $(head -11 <<<"$layout") == "$expected" ]] || fail "controls: $layout"
# 336, 162 on the screen; the client area fits the controls and the 4-pixel border.
[[ $(sed -n 12p <<<"$layout" | cut -f1-3) == $'window\t336\t162' ]] || fail "position: $layout"
[[ $(sed -n 13p <<<"$layout") == $'client\t361\t112' ]] || fail "client area: $layout"
# The controls are made in the design's order, the labels first, and the tab order follows it;
# the signal bar takes no focus.
children=$(drive children)
[[ $children == $'Label1\nLabel2\nLabel3\nlbTuners\nButton1\nButton2\nButton4\ntbVolume\nebFM\npbSignal\nButton3' ]] ||
  fail "the order in which the controls were made: $children"
tabs=$(drive tabs)
[[ $tabs == $'lbTuners\nButton1\nButton2\nButton4\ntbVolume\nebFM\nButton3' ]] ||
  fail "tab order: $tabs"
# What a screen reader reads for each control, through the system's accessibility: no label
# stands just before the control that it names, so each name is the control's own answer.
names=$(drive names)
expected=$'Label1\tTV Tuners:
Label2\tFM:
Label3\tVolume
lbTuners\tTV Tuners
Button1\tPlay
Button2\tSearch up
Button4\tStop
tbVolume\tVolume
ebFM\tFM
pbSignal\tSignal strength
Button3\tSearch down'
[[ $names == "$expected" ]] || fail "accessible names: $names"
[[ $(drive items) == $'Sim TV Card\nSim Webcam' ]] || fail "device list: $(drive items)"
mkdir -p "$(dirname "$screenshot")"
import -window root -display "$DISPLAY" "$screenshot" 2>/dev/null || fail "no screenshot"

session=$(drive select 0 click Button1 position tbVolume position pbSignal click Button2 text ebFM)
[[ $session == $'16\n2\n104.00' ]] || fail "Sim TV Card, Play, >>: $session (expected volume 16, signal 2, 104.00)"
# The capture pin is rendered once: no video window shows, however often Play is pressed.
windows=$(drive click Button4 click Button1 click Button4 click Button1 windows)
[[ $(cut -f1 <<<"$windows") == TForm1 ]] ||
  fail "visible windows after Play, Stop, Play, Stop, Play: $windows (expected Form1 only)"
stop_tvfm

passed "tvfm.exe under Wine: all checks passed, screenshot $screenshot"
