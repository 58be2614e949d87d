#!/usr/bin/env bash
# The installer in a fresh Wine prefix: a silent install of an earlier version, the silent
# upgrade over it, what the installed programs, the Start-menu shortcut and the uninstall key
# say, then a silent uninstall that leaves no file, shortcut or key behind:
#   installer_under_wine.sh WINE_RUN PREFIX INSTALLER VERSION PREVIOUS_INSTALLER PREVIOUS_VERSION
set -uo pipefail

wine_run=$1
prefix=$2
installer=$3
version=$4
previous=$5
previous_version=$6
work=$(mktemp -d)
# shellcheck source=tests/support/failures.sh
. "$(dirname "$0")/../support/failures.sh"
cleanup() {
  WINEPREFIX=$prefix timeout 30 wineserver -k 2>/dev/null
  rm -rf "$work" "$prefix" "$prefix.lock"
}
trap cleanup EXIT
export HOME=$work WINE_TIMEOUT=120
rm -rf "$prefix"

# The installer's bitness decides where it installs and which registry view holds its key.
if [[ $installer == *-win64-setup.exe ]]; then
  view=/reg:64 programs='C:\Program Files\tvfm' unix_programs="$prefix/drive_c/Program Files/tvfm"
else
  view=/reg:32 programs='C:\Program Files (x86)\tvfm'
  unix_programs="$prefix/drive_c/Program Files (x86)/tvfm"
fi
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\tvfm'
shortcut="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/tvfm.lnk"

# The uninstall key's value NAME, empty when there is none.
value() {
  "$wine_run" "$prefix" reg query "$key" /v "$1" "$view" 2>/dev/null | tr -d '\r' |
    sed -n "s/^ *$1 *REG_[A-Z_]* *//p"
}
# The installer or uninstaller runs on after its first process has ended: wait for all of them.
settle() {
  WINEPREFIX=$prefix timeout 60 wineserver --wait
}

"$wine_run" "$prefix" "$previous" /S || fail "the earlier installer failed"
settle
[[ $(value DisplayVersion) == "$previous_version" ]] ||
  fail "after the earlier install: DisplayVersion $(value DisplayVersion), expected $previous_version"

"$wine_run" "$prefix" "$installer" /S || fail "the installer failed over the earlier version"
settle
while IFS='|' read -r name expected; do
  [[ $(value "$name") == "$expected" ]] || fail "$name: $(value "$name"), expected $expected"
done <<VALUES
DisplayName|tvfm
DisplayVersion|$version
Publisher|The tvfm developers
InstallLocation|$programs
DisplayIcon|$programs\\tvfm.exe,0
UninstallString|"$programs\\uninstall.exe"
QuietUninstallString|"$programs\\uninstall.exe" /S
VALUES
# About the size of the two programs, in kilobytes.
size=$(value EstimatedSize)
((size > 1024 && size < 65536)) || fail "EstimatedSize $size"

[[ $("$wine_run" "$prefix" "$programs\\tvfm-ctl.exe" --version | tr -d '\r') == "tvfm-ctl $version" ]] ||
  fail "the installed tvfm-ctl.exe --version"
[[ $("$wine_run" "$prefix" "$programs\\tvfm.exe" --version | tr -d '\r') == "tvfm $version" ]] ||
  fail "the installed tvfm.exe --version"
installed=$(cd "$unix_programs" 2>/dev/null && ls)
[[ $installed == $'tvfm-ctl.exe\ntvfm.exe\nuninstall.exe' ]] ||
  fail "installed files: $installed (the simulated cards are not installed by default)"
grep -qaF 'tvfm.exe' "$shortcut" 2>/dev/null || fail "no Start-menu shortcut to tvfm.exe"

"$wine_run" "$prefix" "$programs\\uninstall.exe" /S || fail "the uninstaller failed"
settle
[[ ! -e $unix_programs ]] || fail "left after uninstalling: $(find "$unix_programs")"
[[ ! -e $shortcut ]] || fail "the shortcut is left after uninstalling"
"$wine_run" "$prefix" reg query "$key" "$view" >/dev/null 2>&1 &&
  fail "the uninstall key is left after uninstalling"

passed "the installer under Wine: all checks passed"
