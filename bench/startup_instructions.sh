#!/usr/bin/env bash
# The instructions that tvfm, the minimal Qt window and the bare eleven controls of tvfm's
# window (controls_qt_window.cpp) execute to their first frame on Qt's offscreen platform, all
# threads, counted by callgrind: what the load of the machine does not move. Each program ROUNDS
# times, the order rotated from round to round, the same preloaded probe ending each at its
# first frame; prints the medians and the ratios of the medians as key=value lines.
#
#   bench/startup_instructions.sh ROUNDS TVFM MINIMAL CONTROLS PROBE
set -euo pipefail

rounds=$1
programs=("$2" "$3" "$4")
names=(tvfm minimal_qt controls_qt)
probe=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The instructions of one start of program $1.
count() {
  local log=$work/callgrind.log
  if ! QT_QPA_PLATFORM=offscreen TVFM_SIM=1 LD_PRELOAD=$probe \
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$1" >/dev/null 2>"$log"; then
    echo "startup_instructions: $1 failed under callgrind: $(tail -3 "$log")" >&2
    exit 1
  fi
  local refs
  refs=$(sed -n 's/^==[0-9]*== I *refs: *//p' "$log" | tr -d ,)
  [[ -n $refs ]] || { echo "startup_instructions: no count for $1" >&2; exit 1; }
  echo "$refs"
}

for ((round = 0; round < rounds; ++round)); do
  for ((k = 0; k < 3; ++k)); do
    i=$(((round + k) % 3))
    count "${programs[$i]}" >>"$work/${names[$i]}"
  done
done

median() { sort -g "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
tvfm=$(median "$work/tvfm")
minimal=$(median "$work/minimal_qt")
controls=$(median "$work/controls_qt")
echo "startup_instructions_tvfm=$tvfm"
echo "startup_instructions_minimal_qt=$minimal"
echo "startup_instructions_controls_qt=$controls"
awk -v t="$tvfm" -v m="$minimal" -v c="$controls" 'BEGIN {
  printf "startup_instructions_ratio=%.3f\n", t / m
  printf "startup_instructions_ratio_controls=%.3f\n", t / c
  printf "controls_qt_instructions_ratio=%.3f\n", c / m
}'
