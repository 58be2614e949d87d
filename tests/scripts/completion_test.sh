#!/usr/bin/env bash
# The bash completion, asked as the shell asks it: the saved stations' names after tune and
# forget, each as one quoted word, and none that cannot stand on one line (a file that cannot
# be read offers none and still completes the commands); a command's options past its operand
# and its options' numbers, a file name after record, and after a number nothing.
#   completion_test.sh TVFM_CTL
set -uo pipefail

ctl=$(realpath "$1")
root=$(dirname "$0")/../..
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

passed "the completion offers the saved stations' names, each command's options past its operand, and files after record"
