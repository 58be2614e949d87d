#!/usr/bin/env bash
# The bash completion, asked as the shell asks it: the saved stations' names after tune and
# forget, each as one quoted word, and none that cannot stand on one line (a file that cannot
# be read offers none and still completes the commands); a command's options past its operand
# and its options' numbers and after any of its options, a file name after record, the devices
# after -d and --device=, and after a number nothing. Then bash itself, on a terminal of its
# own (script), completes a file name after record and a device after --device=.
#   completion_test.sh TVFM_CTL
set -uo pipefail

ctl=$(realpath "$1")
root=$(realpath "$(dirname "$0")/../..")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=tests/support/failures.sh
. "$(dirname "$0")/../support/failures.sh"

export XDG_CONFIG_HOME=$work
mkdir -p "$work/tvfm"
printf '%s\n' '# mine' '104.00	Radio One' '94.20	Jazz' '94.30	Jazz FM' '87.50	1LIVE' \
  '99.10	Line\nBreak' '103.40	back\\slash' >"$work/tvfm/stations"

# The words offered for the command line given, one a line, in order.
offered() {
  bash -c 'source "$1/data/tvfm-ctl.bash"
    shift
    COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _tvfm_ctl; printf "%s\n" "${COMPREPLY[@]}"' \
    bash "$root" "$ctl" "$@" | sort
}
expect() {
  local want=$1
  shift
  local got
  got=$(offered "$@")
  [[ $got == "$want" ]] || fail "after '$*': offered [$got], expected [$want]"
}

expect $'1LIVE\nJazz\nJazz\\ FM\nRadio\\ One' tune ""
expect $'Jazz\nJazz\\ FM' tune Ja
expect 'Jazz\ FM' tune 'Jazz\ F'
expect 'Jazz\ FM' tune '"Jazz F'
expect 'Radio\ One' play forget R
expect '' tune 9
expect '--last' tune -
expect '--last' play tune --l
expect '' tune Line

printf '%s\n' 'not a station' >"$work/tvfm/stations"
"$ctl" --complete >/dev/null || fail "--complete fails on an unreadable file"
expect '' tune ""
expect 'stations' stati

touch "$work/radio.wav" "$work/radio.flac"
commands=$("$ctl" --complete | sed -n 's/^commands: //p' | tr ' ' '\n')
with_commands() { printf "%s\n" "$@" "$commands" | sort; }
expect "$(printf '%s\n' "$work/radio.flac" "$work/radio.wav")" record "$work/radio"
expect $'--force\n--seconds' play record "$work/radio.wav" -
expect $'--force\n--seconds' record "$work/radio.wav" --seconds 10 -
expect "$(with_commands --force --seconds)" record "$work/radio.wav" ""
expect $'--keep\n--seconds\n--wait' play --seconds 5 -
expect '' record "$work/radio.wav" --seconds ""

expect $'--names\n--save\n--seconds' scan --names -
expect $'--names\n--save\n--seconds' scan --save --names -
expect $'--keep\n--seconds\n--wait' play --keep -
expect $'--keep\n--seconds\n--wait' tune 104 play --wait -
# Each word after which a number follows is listed once, however many commands take it.
numbers=$("$ctl" --complete | sed -n 's/^number: //p' | tr ' ' '\n')
grep -qx -- --seconds <<<"$numbers" || fail "--seconds is not among the words before a number"
[[ -z $(sort <<<"$numbers" | uniq -d) ]] || fail "the words before a number repeat: $numbers"
# After a global option the command's own have ended.
global=$("$ctl" --complete | sed -n 's/^options: //p' | tr ' ' '\n' | sort)
expect "$global" play --json -
expect "$global" play -d 0 -
expect "$global" play -d0 -
expect "$global" play --device = 0 -

# -d and --device take a device's index (the simulated cards have no nodes).
export TVFM_SIM=1
expect $'0\n1' -d ""
expect $'0\n1' --device ""
expect $'0\n1' --device =  # as bash splits --device=
expect $'0\n1' --device = ""
expect '1' play --device = 1
expect $'--device=0\n--device=1' --device=  # where "=" does not split words
unset TVFM_SIM

# typed KEYS: what bash makes of the line typed into an interactive shell, KEYS then Tab, as
# the words of the command line, each in <>.
typed() {
  printf '%s\t\001printf "<%%s>" \005; echo\nexit\n' "$1" >"$work/keys"
  (cd "$work" && script -qec "bash --rcfile $work/rc --noprofile -i" /dev/null <"$work/keys") |
    tr -d '\r' | grep '^<tvfm-ctl>'
}
printf '%s\n' "PATH=$(dirname "$ctl"):\$PATH" "source $root/data/tvfm-ctl.bash" \
  "bind 'set enable-bracketed-paste off'" "PS1='$ '" >"$work/rc"
mkdir "$work/saved sounds"
got=$(typed "tvfm-ctl stati")
[[ $got == "<tvfm-ctl><stations>" ]] || fail "bash completed a command as [$got]"
got=$(typed "tvfm-ctl record s")
[[ $got == "<tvfm-ctl><record><saved sounds/>" ]] || fail "bash completed record's file as [$got]"
got=$(TVFM_SIM='tuner:Only' typed "tvfm-ctl --device=")
[[ $got == "<tvfm-ctl><--device=0>" ]] || fail "bash completed --device= as [$got]"

passed "the completion offers the saved stations' names, each command's options past its operand and its options, devices, and files after record"
