#!/usr/bin/env bash
# What the Debian packages hold and what their programs answer once unpacked:
#   package_checks.sh contents VERSION WINDOW_DEB CTL_DEB
#   package_checks.sh installed VERSION DEB...
set -uo pipefail

check=$1
version=$2
shift 2

# One package holds each path given, and nothing of the tests.
package_holds() {
  local deb=$1 contents path
  shift
  contents=$(dpkg-deb -c "$deb" | awk '{print $NF}') || return 1
  for path in "$@"; do
    grep -qxF "$path" <<<"$contents" || { echo "${deb##*/} lacks $path"; return 1; }
  done
  if grep -Ei 'test|xwin|gtest|bench|fuzz' <<<"$contents"; then
    echo "${deb##*/} holds test files (above)"
    return 1
  fi
}

# The window's package holds it and what the desktop needs, the command line's package the
# command line without Qt, with libsndfile for record; the window's brings the command line of
# its own version, and ALSA's library, which both load only to play a looped sound, is
# recommended, not required.
check_package_contents() {
  local window=$1 ctl=$2 deb
  package_holds "$window" ./usr/bin/tvfm ./usr/share/applications/tvfm.desktop \
    ./usr/share/icons/hicolor/scalable/apps/tvfm.svg ./usr/share/icons/hicolor/48x48/apps/tvfm.png \
    ./usr/share/metainfo/org.tvfm.tvfm.metainfo.xml ./usr/share/man/man1/tvfm.1.gz || return 1
  package_holds "$ctl" ./usr/bin/tvfm-ctl ./usr/share/man/man1/tvfm-ctl.1.gz \
    ./usr/share/bash-completion/completions/tvfm-ctl || return 1
  if dpkg-deb -c "$window" | grep -E 'tvfm-ctl$'; then
    echo "the window's package holds the command line's files (above)"
    return 1
  fi
  if grep -Ei 'qt' <<<"$(dpkg-deb -f "$ctl" Depends)"; then
    echo "tvfm-ctl depends on Qt: $(dpkg-deb -f "$ctl" Depends)"
    return 1
  fi
  # The command line opens these when a command first needs them (record, the media controls,
  # RDS, an SDR stick).
  for library in libsndfile1 libsystemd0 libv4l2rds0 libsoapysdr0.8 libliquid1; do
    if grep -qw "$library" <<<"$(dpkg-deb -f "$ctl" Depends)" ||
      ! grep -qw "$library" <<<"$(dpkg-deb -f "$ctl" Recommends)"; then
      echo "tvfm-ctl should recommend $library, not depend on it:" \
        "$(dpkg-deb -f "$ctl" Depends); $(dpkg-deb -f "$ctl" Recommends)"
      return 1
    fi
  done
  if [[ $(dpkg-deb -f "$window" Depends) != *"tvfm-ctl (= $version)"* ]]; then
    echo "tvfm does not depend on tvfm-ctl $version: $(dpkg-deb -f "$window" Depends)"
    return 1
  fi
  for deb in "$window" "$ctl"; do
    if grep -qw libasound2 <<<"$(dpkg-deb -f "$deb" Depends)" ||
      ! grep -qw libasound2 <<<"$(dpkg-deb -f "$deb" Recommends)"; then
      echo "${deb##*/} should recommend libasound2, not depend on it"
      return 1
    fi
  done
  echo "tvfm holds the window, desktop entry, icons, metainfo and man page; tvfm-ctl the"
  echo "command line, its man page and completion, without Qt"
}

# The programs as the packages install them, unpacked into a throwaway root.
check_installed_programs() {
  local root_dir status=0 listed deb
  root_dir=$(mktemp -d)
  for deb in "$@"; do dpkg -x "$deb" "$root_dir" || status=1; done
  if [[ $status -eq 0 && $("$root_dir/usr/bin/tvfm-ctl" --version) != "tvfm-ctl $version" ]]; then
    echo "the installed tvfm-ctl --version printed something else"
    status=1
  fi
  if [[ $status -eq 0 && $("$root_dir/usr/bin/tvfm" --version) != "tvfm $version" ]]; then
    echo "the installed tvfm --version printed something else"
    status=1
  fi
  # Real cards, where the machine has any, come first.
  listed=$(TVFM_SIM=1 "$root_dir/usr/bin/tvfm-ctl" list | cut -f2 | tail -2) || status=1
  if [[ $listed != $'Sim TV Card\nSim Webcam' ]]; then
    echo "the installed TVFM_SIM=1 tvfm-ctl list printed: $listed"
    status=1
  fi
  rm -rf "$root_dir"
  [[ $status -eq 0 ]] &&
    echo "the installed tvfm and tvfm-ctl $version answer; tvfm-ctl lists the simulated cards"
  return $status
}

case $check in
  contents) check_package_contents "$@" ;;
  installed) check_installed_programs "$@" ;;
  *)
    echo "package_checks.sh: unknown check \"$check\"" >&2
    exit 2
    ;;
esac
