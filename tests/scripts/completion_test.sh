#!/usr/bin/env bash
# The bash completion, asked as the shell asks it: a command's options follow it past its
# operand and its options' numbers, a file name follows record, and a number nothing.
#   completion_test.sh TVFM_CTL
set -uo pipefail

ctl=$(realpath "$1")
root=$(dirname "$0")/../..
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
touch "$work/radio.wav" "$work/radio.flac"
failures=0

# offered WORD...: what the completion offers after the words, the last one being typed.
offered() {
  bash -c 'source "$1/data/tvfm-ctl.bash"; shift
    COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _tvfm_ctl; printf "%s\n" "${COMPREPLY[@]}"' \
    bash "$root" "$ctl" "$@" | sort | tr '\n' ' '
}
expect() {  # expect "OFFERED" WORD...
  local want=$1 got
  shift
  got=$(offered "$@")
  if [[ $got != "$want" ]]; then
    echo "FAIL: after '$*' the completion offered '$got', expected '$want'" >&2
    failures=$((failures + 1))
  fi
}

commands=$("$ctl" --complete | sed -n 's/^commands: //p' | tr ' ' '\n')
with_commands() { printf "%s\n" "$@" "$commands" | sort | tr "\n" " "; }

expect "$work/radio.flac $work/radio.wav " record "$work/radio"
expect "--force --seconds " play record "$work/radio.wav" -
expect "--force --seconds " record "$work/radio.wav" --seconds 10 -
expect "$(with_commands --force --seconds)" record "$work/radio.wav" ""
expect "--keep --seconds --wait " play --seconds 5 -
expect " " record "$work/radio.wav" --seconds ""

[[ $failures -eq 0 ]] || exit 1
echo "the completion offers each command's options past its operand, and files after record"
