#!/usr/bin/env bash
# Every shell script of the tree, shellcheck-clean at every severity: those whose first line
# runs sh or bash, and every *.sh and *.bash (the sourced ones and the completion).
#   usage: scripts/lib/shellcheck.sh, from the source tree
set -uo pipefail

scripts=()
while IFS= read -r -d '' file; do
  [[ -f $file ]] || continue
  if [[ $file == *.sh || $file == *.bash ]] || head -1 "$file" | grep -qE '^#!.*\b(ba)?sh\b'; then
    scripts+=("$file")
  fi
done < <(git ls-files -z --cached --others --exclude-standard)
[[ ${#scripts[@]} -gt 0 ]] || { echo "no shell script found" >&2; exit 1; }
shellcheck -x "${scripts[@]}" || exit 1
echo "${#scripts[@]} shell scripts are shellcheck-clean"
