#!/usr/bin/env bash
# tvfm-ctl.exe on Wine's own device enumerator, filter graph and capture graph builder, with
# tvfm-simcard.dll registered as the system's video-input devices:
#   ctl_under_wine.sh WINE_RUN PREFIX TVFM_CTL_EXE TVFM_SIMCARD_DLL
set -uo pipefail

wine_run=$1
prefix=$2
ctl=$3
dll=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=tests/support/failures.sh
. "$(dirname "$0")/../support/failures.sh"

# The audio pin renders on Wine's sound, which needs an ALSA device: a null one, under a home
# of the test's own.
export HOME=$work
printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$HOME/.asoundrc"
export WINE_TIMEOUT=60

register() {
  TVFM_SIM=$1 "$wine_run" "$prefix" regsvr32 /s "$dll"
}
# Runs tvfm-ctl.exe; its output in $work/out, its errors in $work/err, its status in $status.
run() {
  status=0
  "$wine_run" "$prefix" "$ctl" "$@" >"$work/out" 2>"$work/all" || status=$?
  collect
}
# Drops Wine's sound library's complaints and the console's carriage returns.
collect() {
  grep -v '^ALSA lib' "$work/all" | tr -d '\r' >"$work/err"
  tr -d '\r' <"$work/out" >"$work/out.unix" && mv "$work/out.unix" "$work/out"
}
expect() {  # expect DESCRIPTION STATUS STDOUT [STDERR]
  local what=$1 want_status=$2 want_out=$3 want_err=${4-}
  [[ $status -eq $want_status ]] || fail "$what: status $status, expected $want_status ($(cat "$work/err"))"
  [[ $(cat "$work/out") == "$want_out" ]] || fail "$what: output $(cat "$work/out"), expected $want_out"
  [[ $(cat "$work/err") == "$want_err" ]] || fail "$what: errors $(cat "$work/err"), expected $want_err"
}

register 'tuner:Card,fm=88.0@3;tuner:Card;camera:Cam\, USB' || fail "regsvr32 refused the cards"
run list
# The system's devices tell no nodes and no bus.
expect "two cards of one name" 0 $'0\tCard\t-\t-\n1\tCard-1\t-\t-\n2\tCam, USB\t-\t-'

# JSON gives the bus as the device tells it, none: the text's "-" only fills its column.
run --json list
expect "the JSON list" 0 '{"status": 0, "results": [{"command": "list", "devices": [{"index": 0, "name": "Card", "nodes": [], "bus": ""}, {"index": 1, "name": "Card-1", "nodes": [], "bus": ""}, {"index": 2, "name": "Cam, USB", "nodes": [], "bus": ""}], "skipped": []}], "error": null}'

# Without -d, the first device with a tuner: the filter is asked, as the system's devices tell
# nothing of themselves.
register 'camera:Cam;tuner:Tun' || fail "regsvr32 refused a camera and a tuner card"
run select
expect "no -d, a camera listed first" 0 $'device: 1\tTun'
register 'camera:Cam' || fail "regsvr32 refused a camera"
run select
expect "no -d, no tuner" 1 "" "tvfm-ctl: no listed device has a tuner (see tvfm-ctl list)"

# Names beyond the ANSI code page, from the wide command line (Wine hands on UTF-8 arguments
# and environment as wide text under a UTF-8 locale).
LC_ALL=C.UTF-8 register 'tuner:àéî;tuner:àéî' || fail "regsvr32 refused non-ASCII names"
LC_ALL=C.UTF-8 run -d 'àéî-1' select
expect "-d with a non-ASCII name" 0 $'device: 1\tàéî-1'

# More cards than two digits number keep their order and their indexes.
cards=$(for i in $(seq 0 101); do printf 'tuner:Card %d;' "$i"; done)
register "${cards%;}" || fail "regsvr32 refused 102 cards"
run list
expect "102 cards" 0 "$(for i in $(seq 0 101); do printf '%d\tCard %d\t-\t-\n' "$i" "$i"; done)"

# TVFM_SIM=@PATH: the description in a file, which the devices no longer need once registered.
windows_work="Z:${work//\//\\}"
printf 'tuner:File Card,fm=88.0@3;camera:File Cam\n' >"$work/cards"
register "@$windows_work\\cards" || fail "regsvr32 refused TVFM_SIM=@PATH"
rm -f "$work/cards"
run list
expect "TVFM_SIM=@PATH" 0 $'0\tFile Card\t-\t-\n1\tFile Cam\t-\t-'
register "@$windows_work\\missing" 2>"$work/all" && fail "regsvr32 took a missing TVFM_SIM file"
# Its line is one escaped line, as tvfm-ctl's are: the path's backslashes show as \\.
grep -qxF "tvfm-simcard: TVFM_SIM=@${windows_work//\\/\\\\}\\\\missing: No such file or directory" \
  <(tr -d '\r' <"$work/all") || fail "regsvr32 did not name the missing file: $(cat "$work/all")"

register 1 || fail "regsvr32 refused TVFM_SIM=1"
run list
expect "TVFM_SIM=1" 0 $'0\tSim TV Card\t-\t-\n1\tSim Webcam\t-\t-'
run play seek up
expect "play seek up" 0 $'frequency: 103.40\nvolume: 16\nsignal: 2\nfrequency: 104.00\nstation: found'
run play volume 12 volume
expect "volume read back" 0 $'frequency: 103.40\nvolume: 16\nsignal: 2\nvolume: 12\nvolume: 12'
# The system's analogue tuner interfaces carry no RDS, though the simulated station at 104.00
# sends a name: rds and scan --names say so, and signal has no stereo or RDS line to give.
run play seek up rds
expect "rds" 1 $'frequency: 103.40\nvolume: 16\nsignal: 2\nfrequency: 104.00\nstation: found' \
  "tvfm-ctl: rds: Sim TV Card: the card has no RDS decoder"
run play scan --names
expect "scan --names" 1 $'frequency: 103.40\nvolume: 16\nsignal: 2' \
  "tvfm-ctl: scan: Sim TV Card: --names needs RDS, and the card has no RDS decoder"
run play seek up signal
expect "signal" 0 $'frequency: 103.40\nvolume: 16\nsignal: 2\nfrequency: 104.00\nstation: found\nsignal: 3'
# The station played last, in the prefix's local application data, for tune --last; before
# play the frequency is kept for play, and the card's tuner tells where it stands.
run tune --last frequency
expect "tune --last" 0 $'kept for play: 104.00\nfrequency: 104.00'

# The favourite stations, in the prefix's roaming application data (APPDATA), replaced whole.
roaming=("$prefix"/drive_c/users/*/AppData/Roaming)
stations=${roaming[0]}/tvfm/stations
rm -f "$stations"
run play tune 94.2 save 'Jazz FM'
expect "save" 0 $'frequency: 103.40\nvolume: 16\nsignal: 2\nfrequency: 94.20\nname: Jazz FM\nfrequency: 94.20'
[[ $(cat "$stations" 2>/dev/null) == $'94.20\tJazz FM' ]] || fail "the stations file: $(cat "$stations")"
LC_ALL=C.UTF-8 run play tune 104 save 'Radio àéî' save 'Jazz FM'
[[ $status -eq 0 ]] || fail "save again: status $status ($(cat "$work/err"))"
LC_ALL=C.UTF-8 run stations
expect "stations" 0 $'104.00\tJazz FM\n104.00\tRadio àéî'
LC_ALL=C.UTF-8 run play tune 'Radio àéî'
expect "tune NAME" 0 $'frequency: 103.40\nvolume: 16\nsignal: 2\nname: Radio àéî\nfrequency: 104.00'
run play tune Pop
expect "tune an unknown name" 1 $'frequency: 103.40\nvolume: 16\nsignal: 2' \
  'tvfm-ctl: tune: no station is saved as "Pop" (see tvfm-ctl stations)'
printf '# mine\n94.2 Jazz\nbogus\n' >"$stations"
run forget Jazz
[[ $status -eq 2 ]] || fail "an unreadable line: status $status"
# Every line on standard error shows a backslash as \\, the path's too (here each as /).
[[ $(tr "\\" / <"$work/err") == 'tvfm-ctl: forget: '?'://'*'//tvfm//stations:3: not a frequency and a name separated by a tab' ]] ||
  fail "an unreadable line: $(cat "$work/err")"
[[ $(cat "$stations") == $'# mine\n94.2 Jazz\nbogus' ]] || fail "the unreadable file changed"
printf '# mine\n94.2 Jazz\n' >"$stations"
run forget Jazz
expect "forget" 0 $'name: Jazz\nfrequency: 94.20'
[[ $(cat "$stations") == '# mine' && ! -e $stations.tmp ]] || fail "after forget: $(cat "$stations")"
rm -f "$stations" "$stations.lock"

run -d 1 select
expect "the webcam" 1 "" "tvfm-ctl: select: Sim Webcam: the device has no tuner (Can not get interface IID_IAMTVTuner)"
# Ctrl-C (Wine hands the process's SIGINT to the console handler) ends a play wait: status 0.
"$wine_run" "$prefix" "$ctl" play --wait >"$work/out" 2>"$work/all" &
pid=$!
for _ in $(seq 100); do
  grep -q '^signal:' "$work/out" && break
  sleep 0.1
done
kill -INT "$pid"
status=0
wait "$pid" || status=$?
collect
expect "Ctrl-C in play --wait" 0 $'frequency: 103.40\nvolume: 16\nsignal: 2'
run --trace list
expect "--trace" 2 "" "tvfm-ctl: --trace is not available on Windows"
# Recording is not available there: refused before any device is touched, and no file made;
# its usage errors are the same as on Linux.
run play record "$windows_work\\radio.wav" --seconds 1
expect "record" 1 "" "tvfm-ctl: record: recording is not available on Windows"
[[ ! -e $work/radio.wav ]] || fail "record made a file on Windows"
run play record radio.mp3
expect "record's usage" 2 "" \
  "tvfm-ctl: record writes .wav, .flac, .ogg (Vorbis) or .opus files; the file name's extension chooses (see tvfm-ctl --help)"

# Each call that the card answers, made to fail (TVFM_SIMCARD_FAIL), gives its message.
while IFS='|' read -r call command want_status want_out want_err; do
  TVFM_SIMCARD_FAIL=$call run $command
  expect "$call failing" "$want_status" "$(printf '%b' "$want_out")" "$want_err"
done <<'CASES'
IClassFactory.CreateInstance|select|1||tvfm-ctl: select: Sim TV Card: Mistake binding to object.
IPin.QueryInterface(IAMStreamConfig)|select|1||tvfm-ctl: select: Sim TV Card: Can not get IID_IAMStreamConfig interface.
IBaseFilter.JoinFilterGraph|select|1||tvfm-ctl: select: Sim TV Card: Can not add CaptureFilter
IBaseFilter.QueryInterface(IAMTVTuner)|-d 0 select|1||tvfm-ctl: select: Sim TV Card: the device has no tuner (Can not get interface IID_IAMTVTuner)
IBaseFilter.QueryInterface(IAMTVTuner)|select|1||tvfm-ctl: no listed device has a tuner (see tvfm-ctl list)
IAMTVTuner.QueryInterface(IKsPropertySet)|select|1||tvfm-ctl: select: Sim TV Card: Can not get interface IID_IKSPropertySet.
IKsPropertySet.Set|select|1||tvfm-ctl: select: Sim TV Card: Can not set FM mode.
IAMTVTuner.put_CountryCode|select|1||tvfm-ctl: select: Sim TV Card: Can not get audion pin.
IAMTVTuner.put_Mode|select|0|device: 0\tSim TV Card|
IBaseFilter.FindPin|select|0|device: 0\tSim TV Card|
IKsPropertySet.Get|play signal|0|frequency: 103.40\nvolume: 16\nsignal: 0\nsignal: 0|
IBaseFilter.Stop|play stop|1|frequency: 103.40\nvolume: 16\nsignal: 2|tvfm-ctl: stop: Sim TV Card: the graph did not stop
IKsPropertySet.Set(TUNER_FREQUENCY)|tune 94.2|1||tvfm-ctl: tune: Sim TV Card: the tuner refused 94.20 MHz (E_FAIL)
IKsPropertySet.Set(TUNER_FREQUENCY)|play|1||tvfm-ctl: play: Sim TV Card: the tuner refused 103.40 MHz (E_FAIL)
ITunerAnswer.GetTunedFrequency|play|1||tvfm-ctl: play: Sim TV Card: the tuner did not tell its frequency (E_FAIL)
CASES

# A failure list that names a call the card does not make is refused, by the card and by
# regsvr32.
unknown='tvfm-simcard: TVFM_SIMCARD_FAIL: unknown call "IBaseFilter.Rnu", expected a call such as "IBaseFilter.Run"'
TVFM_SIMCARD_FAIL=IBaseFilter.Stop,IBaseFilter.Rnu run select
expect "an unknown call to fail" 1 "" "$unknown"$'\ntvfm-ctl: select: Sim TV Card: Mistake binding to object.'
TVFM_SIMCARD_FAIL=IBaseFilter.Rnu register 1 2>"$work/all" &&
  fail "regsvr32 took an unknown call to fail"
grep -qxF "$unknown" <(tr -d '\r' <"$work/all") ||
  fail "regsvr32 did not name the unknown call: $(cat "$work/all")"

# A malformed value changes nothing: the cards registered before stay. The refusal quotes the
# value with its bell and escape sequence escaped.
register 'tuner:Kept,fm=88.0@3;camera:Kept Cam' || fail "regsvr32 refused the cards to keep"
register $'tuner:Bell\a\e[31mRed,fm=104@9' 2>"$work/all" && fail "regsvr32 took a signal strength of 9"
grep -qxF 'tvfm-simcard: TVFM_SIM: device 1 "tuner:Bell\x07\x1B[31mRed,fm=104@9": signal strength "9" is outside 0 to 3' \
  <(tr -d '\r' <"$work/all") || fail "regsvr32's refusal of fm=104@9: $(cat -A "$work/all")"
run list
expect "the cards after a refused TVFM_SIM" 0 $'0\tKept\t-\t-\n1\tKept Cam\t-\t-'

register 'bogus' 2>"$work/all" && fail "regsvr32 took a malformed TVFM_SIM"
grep -qxF 'tvfm-simcard: TVFM_SIM: device 1 "bogus": unknown kind "bogus", expected "tuner" or "camera"' \
  <(tr -d '\r' <"$work/all") || fail "regsvr32 did not name the bad part: $(cat "$work/all")"
"$wine_run" "$prefix" regsvr32 /s /u "$dll" || fail "regsvr32 /u failed"
run list
expect "after regsvr32 /u" 0 ""

passed "tvfm-ctl.exe on the simulated cards: all checks passed"
