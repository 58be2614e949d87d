#!/usr/bin/env bash
# The release notes tell what a release brings: every command that tvfm-ctl has is named, as a
# whole word, in the Debian changelog's notes of some release, and the newest release of the
# changelog and of the AppStream metainfo is the one that tvfm-ctl --version names.
#   release_notes_test.sh TVFM_CTL
set -uo pipefail

ctl=$(realpath "$1")
root=$(realpath "$(dirname "$0")/../..")
# shellcheck source=tests/support/failures.sh
. "$(dirname "$0")/../support/failures.sh"

notes=$(dpkg-parsechangelog -l "$root/debian/changelog" --all -S Changes)
for command in $("$ctl" --complete | sed -n 's/^commands: //p'); do
  grep -qw -- "$command" <<<"$notes" || fail "no release notes name the command $command"
done

version=$("$ctl" --version | sed 's/^tvfm-ctl //')
changelog=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
[[ $changelog == "$version" ]] || fail "the changelog's newest release is $changelog, not $version"
metainfo=$(grep -o '<release version="[^"]*"' "$root/data/org.tvfm.tvfm.metainfo.xml" | head -1 |
  cut -d'"' -f2)
[[ $metainfo == "$version" ]] || fail "the metainfo's newest release is $metainfo, not $version"

passed "the release notes name every command, and their newest release is the program's"
