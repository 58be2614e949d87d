#!/usr/bin/env bash
# tvfm-ctl's media controls driven by playerctl, a client of the desktop's media controls that
# this project did not write, on a session bus of the test's own (dbus-run-session): each
# request checked against what playerctl reads back and what tvfm-ctl reports at the end; a
# recording offers them too, and its file is read back through libsndfile (SOUND_FILE_INFO).
# And without a session bus, a play that says nothing of the controls.
#   media_controls_test.sh TVFM_CTL SOUND_FILE_INFO
set -uo pipefail

on_bus=false
if [[ ${1:-} == --on-bus ]]; then
  on_bus=true
  shift
fi
ctl=$(realpath "$1")
info=$(realpath "$2")
root=$(dirname "$0")/../..
work=$(mktemp -d)
# A play keeps the station it played last: in the test's folder, not the user's.
export XDG_STATE_HOME=$work
pids=()
trap 'kill "${pids[@]}" 2>/dev/null; rm -rf "$work"' EXIT
# shellcheck source=tests/support/failures.sh
. "$(dirname "$0")/../support/failures.sh"
# expect WHAT EXPECTED ACTUAL
expect() {
  [[ $3 == "$2" ]] || fail "$1: expected \"$2\", got \"$3\""
}
player() {
  timeout 20 playerctl "$@"
}
mpris_call() {
  timeout 20 dbus-send --session --print-reply --dest=org.mpris.MediaPlayer2.tvfm \
    /org/mpris/MediaPlayer2 "$@"
}
# eventually COMMAND...: true once the command is, within ten seconds.
eventually() {
  for _ in $(seq 100); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
property() {
  mpris_call org.freedesktop.DBus.Properties.Get "string:$1" "string:$2" |
    sed -n 's/^ *variant *//p'
}

players() {
  playerctl -l 2>/dev/null | grep -c '^tvfm'
}

# play NAME COMMAND...: the command (a tvfm-ctl) in the background, its output in
# $work/NAME.out and .err; waits until a player of its own is on the bus (its pid in $played).
play() {
  local name=$1 before
  shift
  before=$(players)
  "$@" >"$work/$name.out" 2>"$work/$name.err" &
  played=$!
  pids+=("$played")
  for _ in $(seq 100); do
    [[ $(players) -gt $before ]] && return 0
    kill -0 "$played" 2>/dev/null || break  # it ended: no use waiting
    sleep 0.1
  done
  fail "$name: tvfm-ctl $* offered no media controls: $(cat "$work/$name.err")"
  return 1
}

# ended NAME: tvfm-ctl's status once it has ended, with no line on its error stream.
ended() {
  local status=0
  wait "$played" || status=$?
  expect "$1: tvfm-ctl's status" 0 "$status"
  expect "$1: tvfm-ctl's error stream" "" "$(cat "$work/$1.err")"
}

on_bus() {
  # One player on the default cards, from 103.40 MHz at level 9.
  dbus-monitor --session "type='signal',member='PropertiesChanged'" >"$work/signals" 2>&1 &
  pids+=("$!")
  play driven env TVFM_SIM=1 "$ctl" --json play --wait || return
  expect "the player's name" tvfm "$(playerctl -l)"
  expect Identity 'string "tvfm"' "$(property org.mpris.MediaPlayer2 Identity)"
  # The desktop entry that the window installs, by its file's name.
  expect DesktopEntry "string \"$(basename "$root/data/"*.desktop .desktop)\"" \
    "$(property org.mpris.MediaPlayer2 DesktopEntry)"
  expect CanGoNext "boolean true" "$(property org.mpris.MediaPlayer2.Player CanGoNext)"
  expect CanGoPrevious "boolean true" "$(property org.mpris.MediaPlayer2.Player CanGoPrevious)"
  expect "the metadata" "'/org/tvfm/frequency/10340'|103.40 MHz" \
    "$(player -p tvfm metadata --format '{{mpris:trackid}}|{{xesam:title}}')"
  expect "the frequency entry" 103.40 "$(printf %.2f "$(player -p tvfm metadata tvfm:frequency)")"
  expect "the status" Playing "$(player -p tvfm status)"
  expect "level 9" 0.562500 "$(player -p tvfm volume)"

  expect "the album" "103.40 MHz" "$(player -p tvfm metadata xesam:album)"
  expect "no artist without RDS" "" "$(player -p tvfm metadata xesam:artist)"

  # 104.00 sends its RDS name, which is the title, and a radio text, the artist; 103.40 sends
  # none.
  player -p tvfm next || fail "next failed"
  expect "the title after next" "Sim FM" "$(player -p tvfm metadata xesam:title)"
  expect "the artist and album after next" "The sound of the simulation|104.00 MHz" \
    "$(player -p tvfm metadata --format '{{xesam:artist}}|{{xesam:album}}')"
  eventually grep -q '"Sim FM"' "$work/signals" || fail "no PropertiesChanged with the new title"
  player -p tvfm previous || fail "previous failed"
  expect "the title after previous" "103.40 MHz" "$(player -p tvfm metadata xesam:title)"

  player -p tvfm volume 0.5 || fail "volume 0.5 failed"
  expect "volume 0.5, level 8" 0.500000 "$(player -p tvfm volume)"
  player -p tvfm volume 0.2 || fail "volume 0.2 failed"
  expect "volume 0.2, the nearest level 3" 0.187500 "$(player -p tvfm volume)"

  player -p tvfm pause || fail "pause failed"
  expect "the status after pause" Paused "$(player -p tvfm status)"
  player -p tvfm play || fail "play failed"
  expect "the status after play" Playing "$(player -p tvfm status)"
  player -p tvfm stop || fail "stop failed"
  ended driven
  expect "tvfm-ctl's report" '{"status": 0, "results": [{"command": "play", "frequency": 103.40, "volume": 9, '\
'"signal": 2}, {"command": "seek", "direction": "up", "frequency": 104.00, "found": true}, '\
'{"command": "seek", "direction": "down", "frequency": 103.40, "found": true}, '\
'{"command": "volume", "volume": 8}, {"command": "volume", "volume": 3}, {"command": "stop"}, '\
'{"command": "play", "frequency": 103.40, "volume": 3, "signal": 2}, {"command": "stop"}], "error": null}' \
    "$(cat "$work/driven.out")"

  # Next at the top of the band goes on from the bottom, and Previous at the bottom from the
  # top; a station without a radio text has its name as the artist.
  play round env TVFM_SIM=1 "$ctl" tune 106.7 play --wait || return
  player -p tvfm next || fail "next at the top failed"
  expect "after next at the top" "Sim Pop|Hits all day|87.50 MHz" \
    "$(player -p tvfm metadata --format '{{xesam:title}}|{{xesam:artist}}|{{xesam:album}}')"
  player -p tvfm previous || fail "previous at the bottom failed"
  expect "after previous at the bottom" "News 24|News 24|106.70 MHz" \
    "$(player -p tvfm metadata --format '{{xesam:title}}|{{xesam:artist}}|{{xesam:album}}')"
  player -p tvfm stop || fail "stop failed"
  ended round
  expect "the round's report" $'kept for play: 106.70\nfrequency: 106.70\nvolume: 9\nsignal: 1\nfrequency: 110.00\n'\
$'station: none\nfrequency: 87.50\nstation: found\nfrequency: 70.00\nstation: none\n'\
$'frequency: 106.70\nstation: found' "$(cat "$work/round.out")"

  # A band without a station: the request is refused, and the radio plays on where it was.
  play quiet env TVFM_SIM=tuner:Quiet "$ctl" play --wait || return
  if player -p tvfm next 2>"$work/next.err"; then fail "next without a station succeeded"; fi
  grep -q "no station found in the whole band" "$work/next.err" ||
    fail "next without a station said: $(cat "$work/next.err")"
  expect "the title after the search" "103.40 MHz" "$(player -p tvfm metadata xesam:title)"
  expect "the status after the search" Playing "$(player -p tvfm status)"
  mpris_call org.mpris.MediaPlayer2.Quit >/dev/null || fail "Quit failed"
  ended quiet
  expect "the quiet card's report" $'frequency: 103.40\nvolume: 9\nsignal: 0\nfrequency: 110.00\n'\
$'station: none\nfrequency: 110.00\nstation: none\nfrequency: 103.40' "$(cat "$work/quiet.out")"

  # A second tvfm-ctl takes a name of its own, which playerctl finds as the same player.
  play first env TVFM_SIM=1 "$ctl" play --seconds 60 || return
  local first=$played
  play second env TVFM_SIM=1 "$ctl" play --wait || return
  expect "two players" "tvfm tvfm.instance$played" "$(playerctl -l | sort | tr '\n' ' ' | xargs)"
  player -p "tvfm.instance$played" stop || fail "stop of the second failed"
  ended second
  played=$first
  player -p tvfm stop || fail "stop of the first failed"
  ended first

  # SIGTERM ends a play with controls as it ends one without, and the player goes with it.
  play signalled env TVFM_SIM=1 "$ctl" play --wait || return
  kill -TERM "$played"
  ended signalled
  expect "the signalled play's output" $'frequency: 103.40\nvolume: 9\nsignal: 2' "$(cat "$work/signalled.out")"
  for _ in $(seq 100); do
    [[ $(players) -eq 0 ]] && break
    sleep 0.1
  done
  expect "the players left" 0 "$(players)"

  # A recording offers the same controls. Pause stops the graph and the sound with it, for
  # longer than a sound that stops coming may take, and the file goes on after Play; Stop ends
  # it as a signal does, with a file that plays.
  play recording env TVFM_SIM=1 "$ctl" --json play record "$work/radio.wav" || return
  expect "the recording's title" "103.40 MHz" "$(player -p tvfm metadata xesam:title)"
  sleep 0.5
  player -p tvfm pause || fail "pause of the recording failed"
  expect "the recording's status after pause" Paused "$(player -p tvfm status)"
  sleep 2.5
  player -p tvfm play || fail "play of the recording failed"
  sleep 0.5
  player -p tvfm stop || fail "stop of the recording failed"
  ended recording
  local report frames
  report=$(cat "$work/recording.out")
  frames=$(sed -n 's/.*"command": "record", .*"frames": \([0-9]*\),.*/\1/p' <<<"$report")
  [[ ${frames:-0} -ge 48000 ]] || fail "the recording's frames: $report"
  expect "the recording, as libsndfile reads it" "$frames 48000 2" "$("$info" "$work/radio.wav")"
  expect "the recording's commands" "play stop play record" \
    "$(grep -o '"command": "[a-z]*"' <<<"$report" | cut -d'"' -f4 | xargs)"

  # A station's name that is not UTF-8, or holds control characters, goes on the bus as valid
  # UTF-8 on one line: U+FFFD for each ill-formed byte, a space for each control character. The
  # metadata reads, and so do all the player's properties at once.
  local replacement=$'\xef\xbf\xbd' name
  for name in $'\xff\xfe' $'A\tB\x1b'; do
    play hostile env TVFM_SIM="tuner:C,fm=103.4@3:$name" "$ctl" play --wait || return
    eventually test "$(player -p tvfm metadata xesam:title)" != "103.40 MHz" ||
      fail "the name $(printf %q "$name") never became the title"
    case $name in
      A*) expect "the title of a name with controls" "A B " "$(player -p tvfm metadata xesam:title)" ;;
      *) expect "the title of an ill-formed name" "$replacement$replacement" \
        "$(player -p tvfm metadata xesam:title)" ;;
    esac
    mpris_call org.freedesktop.DBus.Properties.GetAll string:org.mpris.MediaPlayer2.Player \
      >"$work/getall" 2>&1 || fail "GetAll with the name $(printf %q "$name"): $(cat "$work/getall")"
    player -p tvfm stop || fail "stop with the name $(printf %q "$name") failed"
    ended hostile
  done
}

if $on_bus; then
  on_bus
  passed
  exit
fi

# No session bus: no controls and no word of them.
mkdir "$work/runtime"
out=$(env -u DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR="$work/runtime" TVFM_SIM=1 \
  "$ctl" play --seconds 1 2>"$work/nobus.err")
expect "without a bus, the status" 0 "$?"
expect "without a bus, the output" $'frequency: 103.40\nvolume: 9\nsignal: 2' "$out"
expect "without a bus, the error stream" "" "$(cat "$work/nobus.err")"

dbus-run-session -- "$0" --on-bus "$ctl" "$info" 2> >(grep -v '^dbus-daemon\[' >&2) ||
  failures=$((failures + 1))
passed "the media controls answer playerctl"
