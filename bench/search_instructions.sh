#!/usr/bin/env bash
# The instructions a try costs in the search benchmark's measures, counted by callgrind: each
# measure runs alone under callgrind, whose counts search_bench zeroes before its timed loop and
# dumps after it (bench/counted_loop.h); the figure is the last dump's instructions over its
# iterations and items. ROUNDS rounds, the measures' order reversed from one round to the next;
# the counts barely move between rounds, so the median is printed with the lowest and highest,
# as key=value lines ("<key>_instructions_per_try").
#
#   bench/search_instructions.sh ROUNDS SEARCH_BENCH
set -euo pipefail

rounds=$1
bench=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# key=benchmark, in the order of the first round.
measures=(search=BM_FullBandSearch required_calls=BM_RequiredCalls
  device_requests=BM_DeviceRequests)

# Instructions per item of one measure's last dump, from one run under callgrind.
count() {
  local name=$1 out=$work/$1.$2
  valgrind --tool=callgrind --callgrind-out-file="$out" "$bench" \
    --benchmark_filter="^$name\$" --benchmark_min_time=0.05 >"$out.log" 2>&1 ||
    { echo "search_instructions: $name failed under callgrind" >&2 && cat "$out.log" >&2 && return 1; }
  cat "$out".[0-9]* | awk '
    /^desc: Trigger: Client Request: / {
      iterations = items = 0
      for (i = 1; i <= NF; ++i) {
        if ($i ~ /^iterations=/) iterations = substr($i, 12)
        if ($i ~ /^items=/) items = substr($i, 7)
      }
    }
    /^summary: / { last = iterations * items > 0 ? $2 / (iterations * items) : 0 }
    END { if (last == 0) exit 1; printf "%.1f\n", last }'
}

for ((round = 1; round <= rounds; ++round)); do
  order=("${measures[@]}")
  if ((round % 2 == 0)); then
    order=()
    for ((i = ${#measures[@]} - 1; i >= 0; --i)); do order+=("${measures[i]}"); done
  fi
  for measure in "${order[@]}"; do
    echo "${measure%%=*} $(count "${measure#*=}" "$round")" >>"$work/counts"
  done
done

awk '
  { values[$1, ++n[$1]] = $2; if (!($1 in n_seen)) { n_seen[$1] = 1; keys[++k] = $1 } }
  END {
    for (j = 1; j <= k; ++j) {
      key = keys[j]; m = n[key]
      for (a = 1; a <= m; ++a) sorted[a] = values[key, a]
      for (a = 2; a <= m; ++a)
        for (b = a; b > 1 && sorted[b - 1] > sorted[b]; --b) { t = sorted[b]; sorted[b] = sorted[b - 1]; sorted[b - 1] = t }
      median = m % 2 ? sorted[(m + 1) / 2] : (sorted[m / 2] + sorted[m / 2 + 1]) / 2
      printf "%s_instructions_per_try=%.1f\n%s_instructions_per_try_low=%.1f\n%s_instructions_per_try_high=%.1f\n", \
        key, median, key, sorted[1], key, sorted[m]
    }
  }' "$work/counts"
