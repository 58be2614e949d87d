#!/usr/bin/env bash
# The tree's folders stand in layers (below, as docs/DESIGN.md draws them): each source includes
# only headers of its own folder and of the folders that it stands on, directly or through
# others, and each CMakeLists.txt names only such sources under the project's root. Folders side
# by side include nothing of each other: tuner/ names no backend, and no backend reaches up into
# the tuner. Prints every include and named source that runs up or sideways, and every source in
# a folder that the layers leave out, and fails if there is one.
#   layers.sh [ROOT]   (the tree at ROOT, the source tree by default)
set -euo pipefail
cd "${1:-$(dirname "$0")/../..}"

# Each folder and the folders that it stands on. A file belongs to the longest folder that holds
# it (ctl/commands to ctl). The Windows headers that stand in for a part of the platform
# (platform/windows/include/platform/PART) are the part's, and their folder as a whole stands
# for the highest part. A folder may have more than one line: tvfm-ctl's folders of one concept
# each rank as ctl (each stands on ctl and ctl on each), so that they include each other and
# what ctl stands on, and nothing above.
layers='
platform/text
platform/calls     platform/text
platform/com       platform/calls
platform/graph     platform/com
platform/devices   platform/graph
platform/posix     platform/text
platform/sim       platform/devices
platform/sound     platform/devices platform/posix
platform/rds       platform/devices platform/posix
platform/v4l2      platform/devices platform/posix platform/sound platform/rds
platform/sdr       platform/devices platform/posix platform/sound platform/rds
platform/windows   platform/sim
platform/backends  platform/sim platform/v4l2 platform/sdr
tuner              platform/devices
display
form               tuner
app                form display platform/backends
app/windows        app platform/windows
ctl                tuner display platform/backends
ctl                ctl/command_line ctl/output ctl/stations ctl/scan ctl/rds ctl/recording ctl/mpris
ctl/command_line   ctl
ctl/output         ctl
ctl/stations       ctl
ctl/scan           ctl
ctl/rds            ctl
ctl/recording      ctl
ctl/mpris          ctl
ctl/windows        ctl platform/windows
tools
tests              app/windows ctl/windows tools
bench              app ctl tests
fuzz               ctl
'

# file TAB line TAB what it names (an include's path, or a path under the project's root).
{
  find . \( -path './build*' -o -path './.git' \) -prune -o -type f \
    \( -name '*.cpp' -o -name '*.h' -o -name '*.c' -o -name '*.h.in' \) -print0 |
    xargs -0r grep -Hn '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*/' |
    sed -E 's#^\./([^:]*):([0-9]+):[^"]*"([^"]*)".*#\1\t\2\t\3#'
  find . \( -path './build*' -o -path './.git' \) -prune -o -type f -name CMakeLists.txt -print0 |
    xargs -0r grep -Hno '[$]{PROJECT_SOURCE_DIR}/[^ )"]*' |
    sed -E 's#^\./([^:]*):([0-9]+):[$][{]PROJECT_SOURCE_DIR[}]/(.*)#\1\t\2\t\3#'
  # Every source, so that one in a folder that the layers leave out is named even if it
  # includes nothing.
  find . \( -path './build*' -o -path './.git' \) -prune -o -type f \
    \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print | sed -E 's#^\./(.*)#\1\t0\t#'
} | awk -F'\t' -v layers="$layers" '
  BEGIN {
    n = split(layers, lines, "\n")
    for (i = 1; i <= n; i++) {
      count = split(lines[i], word, " ")
      if (count == 0) continue
      known[word[1]] = 1
      for (j = 2; j <= count; j++) on[word[1], word[j]] = 1
    }
    # Standing on a folder is standing on all that it stands on.
    do {
      grew = 0
      for (a in known) for (b in known) for (c in known) {
        if ((a, b) in on && (b, c) in on && !((a, c) in on)) {
          on[a, c] = 1
          grew = 1
        }
      }
    } while (grew)
  }
  # The longest folder of the layers that holds path (or is path), or "".
  function folder(path,    best, f) {
    if (path == "platform/windows/include" || path == "platform/windows/include/platform") {
      return "platform/devices"
    }
    if (index(path, "platform/windows/include/platform/") == 1) {
      path = substr(path, length("platform/windows/include/") + 1)
    }
    best = ""
    for (f in known) {
      if ((path == f || index(path, f "/") == 1) && length(f) > length(best)) best = f
    }
    return best
  }
  {
    from = folder($1)
    if (from == "") {
      # The root and platform/ hold only the build files that tie the folders together.
      if ($1 ~ /\.(cpp|h|c)$/ && !($1 in told)) {
        print $1 ": stands in no folder of the layers (scripts/lib/layers.sh)" > "/dev/stderr"
        told[$1] = 1
        bad = 1
      }
      next
    }
    if ($3 == "") next
    to = folder($3)
    if (to == "" || to == from || (from, to) in on) next
    printf "%s:%s: %s names %s, and %s does not stand on %s\n", $1, $2, from, $3, from,
           to > "/dev/stderr"
    bad = 1
  }
  END { exit bad }
'
