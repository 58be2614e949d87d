#!/usr/bin/env bash
# Start-up of tvfm to its first shown window and its peak resident memory, against a minimal
# Qt 6 Widgets program with one window, on one virtual X display. The two programs run in turn,
# RUNS times each (the order swapped every run, after one unmeasured warm-up of each); prints
# the medians as key=value lines.
#
#   bench/startup.sh RUNS TVFM MINIMAL XWIN
#
# Start-up: from just before the program is started to the moment tvfm-xwin sees its window
# mapped. Peak memory: the process's maximum resident set size over its whole life (GNU time's
# %M, in KiB), the window closed with WM_DELETE_WINDOW right after it appeared.
set -euo pipefail

runs=$1
tvfm=$2
minimal=$3
xwin=$4
work=$(mktemp -d)
xvfb_pid=
program_pid=
cleanup() {
  [[ -n $program_pid ]] && kill "$program_pid" 2>/dev/null || true
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
if ! read -r display <"$work/display"; then
  echo "startup: Xvfb did not start: $(cat "$work/xvfb.log")" >&2
  exit 1
fi
export DISPLAY=":$display"
unset QT_QPA_PLATFORM

# One start: appends the milliseconds to the window to $work/NAME.ms and the peak KiB to
# $work/NAME.kib, unless measured is 0.
start_once() {
  local name=$1 window=$2 measured=$3
  shift 3
  local begin=$EPOCHREALTIME
  /usr/bin/time -f %M -o "$work/time.out" "$@" 2>>"$work/$name.log" &
  program_pid=$!
  if ! "$xwin" wait "$window" 60 "$program_pid" >/dev/null; then
    echo "startup: $name showed no window \"$window\": $(cat "$work/$name.log")" >&2
    exit 1
  fi
  local end=$EPOCHREALTIME
  "$xwin" close "$window"
  wait "$program_pid"
  program_pid=
  if [[ $measured -eq 1 ]]; then
    local us=$((${end/./} - ${begin/./}))
    echo "$((us / 1000)).$(printf '%03d' $((us % 1000)))" >>"$work/$name.ms"
    tail -1 "$work/time.out" >>"$work/$name.kib"
  fi
}

tvfm_run() { start_once tvfm Form1 "$1" env TVFM_SIM=1 "$tvfm"; }
minimal_run() { start_once minimal MinimalQtWindow "$1" "$minimal"; }

tvfm_run 0
minimal_run 0
for ((i = 0; i < runs; ++i)); do
  if ((i % 2 == 0)); then
    tvfm_run 1
    minimal_run 1
  else
    minimal_run 1
    tvfm_run 1
  fi
done

median() { sort -g "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

tvfm_ms=$(median "$work/tvfm.ms")
minimal_ms=$(median "$work/minimal.ms")
tvfm_kib=$(median "$work/tvfm.kib")
minimal_kib=$(median "$work/minimal.kib")
echo "startup_runs=$runs"
echo "startup_tvfm_ms=$tvfm_ms"
echo "startup_minimal_qt_ms=$minimal_ms"
awk -v a="$tvfm_ms" -v b="$minimal_ms" 'BEGIN { printf "startup_ratio=%.2f\n", a / b }'
echo "peak_rss_tvfm_kib=$tvfm_kib"
echo "peak_rss_minimal_qt_kib=$minimal_kib"
awk -v a="$tvfm_kib" -v b="$minimal_kib" 'BEGIN { printf "peak_rss_ratio=%.2f\n", a / b }'
echo "startup_tvfm_all_ms=$(paste -sd' ' "$work/tvfm.ms")"
echo "startup_minimal_qt_all_ms=$(paste -sd' ' "$work/minimal.ms")"
