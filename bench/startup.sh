#!/usr/bin/env bash
# Start-up of tvfm to its first frame painted and its peak resident memory until then, against
# the minimal Qt window (one label in tvfm's window font), on one virtual X display. Both are
# measured inside the process by the same preloaded probe (first_frame_probe.cpp), from the
# moment startup_launch starts the program. The two run in pairs, RUNS pairs after one
# unmeasured start of each, the order within a pair swapped from one pair to the next, then as
# many again on Qt's offscreen platform; prints the medians, the median of the pairs' ratios
# and the lowest and highest pair ratio, as key=value lines (the offscreen ones' keys end in
# _offscreen).
#
#   bench/startup.sh RUNS TVFM MINIMAL LAUNCH PROBE
set -euo pipefail
# shellcheck source=scripts/lib/xvfb.sh
. "$(dirname "$0")/../scripts/lib/xvfb.sh"

runs=$1
tvfm=$2
minimal=$3
launch=$4
probe=$5
work=$(mktemp -d)
xvfb_pid=
cleanup() {
  if [[ -n $xvfb_pid ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

start_xvfb "$work" || exit 1
unset QT_QPA_PLATFORM

# One start; prints "MICROSECONDS KIB CPU_MICROSECONDS".
start_once() {
  local name=$1
  shift
  local out
  if ! out=$(timeout 60 "$launch" "$probe" "$@" 2>>"$work/$name.log"); then
    echo "startup: $name painted no frame: $(cat "$work/$name.log")" >&2
    exit 1
  fi
  local us kib cpu
  us=$(sed -n 's/^first_frame_us=//p' <<<"$out")
  kib=$(sed -n 's/^peak_rss_kib=//p' <<<"$out")
  cpu=$(sed -n 's/^cpu_us=//p' <<<"$out")
  if [[ -z $us || -z $kib || -z $cpu ]]; then
    echo "startup: $name reported no first frame: $out" >&2
    exit 1
  fi
  echo "$us $kib $cpu"
}

tvfm_run() { TVFM_SIM=1 start_once tvfm "$tvfm"; }
minimal_run() { start_once minimal "$minimal"; }

# RUNS pairs into the file $1, after one unmeasured start of each.
measure_pairs() {
  tvfm_run >/dev/null
  minimal_run >/dev/null
  for ((i = 0; i < runs; ++i)); do
    if ((i % 2 == 0)); then
      t=$(tvfm_run)
      m=$(minimal_run)
    else
      m=$(minimal_run)
      t=$(tvfm_run)
    fi
    echo "$t $m" >>"$1"
  done
}

measure_pairs "$work/pairs"
# The same on Qt's offscreen platform, where no round trip to a display server hides the
# programs' own work.
QT_QPA_PLATFORM=offscreen measure_pairs "$work/pairs_offscreen"

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
column() { awk -v c="$1" '{ print $c }' "$work/pairs" | median; }
# Fields of a pair: tvfm's microseconds, KiB and processor microseconds, then the minimal
# window's.
ratios() { awk -v a="$1" -v b="$2" '{ printf "%.4f\n", $a / $b }' "${3:-$work/pairs}"; }

echo "startup_runs=$runs"
awk '{ printf "%.1f\n", $1 / 1000 }' "$work/pairs" | median | sed 's/^/startup_tvfm_ms=/'
awk '{ printf "%.1f\n", $4 / 1000 }' "$work/pairs" | median | sed 's/^/startup_minimal_qt_ms=/'
printf 'startup_ratio=%.2f\n' "$(ratios 1 4 | median)"
printf 'startup_ratio_low=%.2f\nstartup_ratio_high=%.2f\n' "$(ratios 1 4 | sort -g | head -1)" \
  "$(ratios 1 4 | sort -g | tail -1)"
printf 'startup_cpu_ratio=%.2f\n' "$(ratios 3 6 | median)"
echo "peak_rss_tvfm_kib=$(column 2)"
echo "peak_rss_minimal_qt_kib=$(column 5)"
printf 'rss_ratio=%.2f\n' "$(ratios 2 5 | median)"
printf 'rss_ratio_low=%.2f\nrss_ratio_high=%.2f\n' "$(ratios 2 5 | sort -g | head -1)" \
  "$(ratios 2 5 | sort -g | tail -1)"
off=$work/pairs_offscreen
awk '{ printf "%.1f\n", $1 / 1000 }' "$off" | median | sed 's/^/startup_tvfm_offscreen_ms=/'
awk '{ printf "%.1f\n", $4 / 1000 }' "$off" | median | sed 's/^/startup_minimal_qt_offscreen_ms=/'
printf 'startup_ratio_offscreen=%.2f\n' "$(ratios 1 4 "$off" | median)"
printf 'startup_ratio_offscreen_low=%.2f\nstartup_ratio_offscreen_high=%.2f\n' \
  "$(ratios 1 4 "$off" | sort -g | head -1)" "$(ratios 1 4 "$off" | sort -g | tail -1)"
printf 'startup_cpu_ratio_offscreen=%.2f\n' "$(ratios 3 6 "$off" | median)"
printf 'rss_ratio_offscreen=%.2f\n' "$(ratios 2 5 "$off" | median)"
echo "startup_tvfm_all_ms=$(awk '{ printf "%.1f ", $1 / 1000 }' "$work/pairs")"
echo "startup_minimal_qt_all_ms=$(awk '{ printf "%.1f ", $4 / 1000 }' "$work/pairs")"
