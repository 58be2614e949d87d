#!/usr/bin/env bash
# The man pages name every command and option that tvfm-ctl --help lists, each as a whole
# word, and every environment variable that the programs read; the bash completion offers each
# command and option.
#   docs_coverage.sh TVFM_CTL [ROOT]   ROOT: the source tree (default: this script's)
set -uo pipefail

program=$(realpath "$1")
root=${2:-$(dirname "$0")/../..}
cd "$root" || exit 1

help=$("$program" --help) || exit 1
words=$(sed -n '/^Commands:/,/^$/s/^  \([a-z]\+\).*/\1/p' <<<"$help"
  grep -oE '(^| |\[)--?[a-z][a-z-]*' <<<"$help" | tr -d ' [')
missing=()
variables=$(grep -rhoE 'getenv\("TVFM_[A-Z0-9_]+' app ctl platform tuner | cut -d'"' -f2)
for page in man/tvfm.1 man/tvfm-ctl.1; do
  text=$(MANWIDTH=200 man -l "$page" 2>/dev/null) || exit 1
  while read -r word; do
    grep -qwF -- "$word" <<<"$text" || missing+=("$page: $word")
  done <<<"$variables"
done
# What the completion offers after the program's name, after "-" and after "COMMAND -" for
# each command with options of its own ("play -"; "record FILE -" for one whose file name comes
# first), asking the program given.
completed=$(bash -c 'source data/tvfm-ctl.bash
  offer() { COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _tvfm_ctl; printf "%s\n" "${COMPREPLY[@]}"; }
  offer "$1" ""; offer "$1" -
  table=$("$1" --complete)
  files=" $(sed -n "s/^file: //p" <<<"$table") "
  # An option in the operand'\''s place (tune --last) is one of its values.
  for command in $(sed -n "s/^values \([a-z]*\): .*-.*/\1/p" <<<"$table"); do
    offer "$1" "$command" -
  done
  for command in $(sed -n "s/^options \([a-z]*\):.*/\1/p" <<<"$table"); do
    if [[ $files == *" $command "* ]]; then
      offer "$1" "$command" FILE -
    else
      offer "$1" "$command" -
    fi
  done' bash "$program") || exit 1
for word in $words; do
  # A whole word: "mute" is not named by "muted".
  grep -qwF -- "$word" <<<"$text" || missing+=("man/tvfm-ctl.1: $word")
  grep -qxF -- "$word" <<<"$completed" || missing+=("data/tvfm-ctl.bash: $word")
done
[[ ${#missing[@]} -eq 0 ]] || {
  printf 'missing: %s\n' "${missing[@]}"
  exit 1
}
echo "the man pages and the completion name every command, option and environment variable"
