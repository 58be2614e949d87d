# The short table and the key=value figures from the benchmarks' CSV files (medians of the
# repetitions) and the start-up figures (key=value lines), as ./scripts/bench prints them.
#
#   awk -f bench/summary.awk search.csv enumerate.csv frequency_text.csv startup.txt

function ratio(a, b) { return b > 0 ? a / b : 0 }
# The growth exponent between two sizes: how the time scales with the size, 1 for linear.
function exponent(t1, t2, n1, n2) { return (t1 > 0 && t2 > 0) ? log(t2 / t1) / log(n2 / n1) : 0 }

BEGIN { FS = "," }

FNR == 1 { header = 0 }

/^name,iterations,/ {
  for (i = 1; i <= NF; ++i) { column[$i] = i; gsub(/"/, "", $i); column[$i] = i }
  header = 1
  next
}

header && /_median"?,/ {
  name = $1
  gsub(/"/, "", name)
  sub(/_median$/, "", name)
  real_us[name] = $column["real_time"] * (($column["time_unit"] == "ms") ? 1000 : 1)
  per_item_ns[name] = $column["items_per_second"] > 0 ? 1e9 / $column["items_per_second"] : 0
  label[name] = $column["label"]
  if ($column["error_occurred"] == "true") errors = errors name ": " $column["error_message"] "\n"
  next
}

!header && /^[a-z_]+=/ {
  eq = index($0, "=")
  startup[substr($0, 1, eq - 1)] = substr($0, eq + 1)
}

END {
  if (errors != "") printf "errors:\n%s\n", errors

  search = per_item_ns["BM_FullBandSearch"]
  observed = per_item_ns["BM_FullBandSearchObserved"]
  floor = per_item_ns["BM_DeviceRequests"]
  text = per_item_ns["BM_FrequencyText"]
  printed = per_item_ns["BM_SnprintfTwoDecimals"]
  split("1 10 100 1000", sizes, " ")
  for (k = 0; k <= 1; ++k)
    for (s = 1; s <= 4; ++s)
      enum_us[k, s] = real_us["BM_EnumerateTuners/devices:" sizes[s] "/one_name:" k]

  printf "%-44s %14s %14s %8s\n", "measure", "tvfm", "limit", "ratio"
  printf "%-44s %11.1f ns %11.1f ns %7.2fx\n", "full-band search, per try (device requests)", \
    search, floor, ratio(search, floor)
  printf "%-44s %11.1f ns %11.1f ns %7.2fx\n", "  the same, an observer listening", \
    observed, floor, ratio(observed, floor)
  printf "%-44s %11.0f ns %11.0f ns %7.2fx\n", "display rule, per call (snprintf %.2Lf)", \
    text, printed, ratio(text, printed)
  printf "%-44s %11.1f ms %11.1f ms %7.2fx\n", "start-up to window (minimal Qt window)", \
    startup["startup_tvfm_ms"], startup["startup_minimal_qt_ms"], startup["startup_ratio"]
  printf "%-44s %10.1f MiB %10.1f MiB %7.2fx\n", "peak resident memory (minimal Qt window)", \
    startup["peak_rss_tvfm_kib"] / 1024, startup["peak_rss_minimal_qt_kib"] / 1024, \
    startup["peak_rss_ratio"]
  printf "\n%-44s %10s %10s %10s %10s\n", "EnumerateTuners, whole list, us (devices)", "1", "10", "100", "1000"
  for (k = 0; k <= 1; ++k) {
    printf "%-44s", k ? "  all of one name" : "  distinct names"
    for (s = 1; s <= 4; ++s) printf " %10.1f", enum_us[k, s]
    printf "\n"
  }
  printf "%-44s %10s %10s %10s\n", "  growth exponent between sizes", "1-10", "10-100", "100-1000"
  for (k = 0; k <= 1; ++k) {
    printf "%-44s", k ? "  all of one name" : "  distinct names"
    for (s = 1; s <= 3; ++s)
      printf " %10.2f", exponent(enum_us[k, s], enum_us[k, s + 1], sizes[s], sizes[s + 1])
    printf "\n"
  }

  printf "\nfigures (key=value, for comparing runs):\n"
  printf "search_ns_per_try=%.1f\nsearch_logged_ns_per_try=%.1f\ndevice_requests_ns_per_try=%.1f\n", \
    search, observed, floor
  printf "search_ratio_floor=%.2f\nsearch_ratio_logged=%.2f\n", ratio(search, floor), \
    ratio(observed, floor)
  printf "display_rule_ns_per_call=%.0f\nsnprintf_ns_per_call=%.0f\ndisplay_rule_ratio=%.2f\n", \
    text, printed, ratio(text, printed)
  unlike = label["BM_FrequencyText"]
  sub(/^.*values, /, "", unlike)
  printf "display_rule_unlike_snprintf=%d\n", unlike
  for (k = 0; k <= 1; ++k) {
    kind = k ? "one_name" : "distinct"
    for (s = 1; s <= 4; ++s) printf "enumerate_%s_%d_us=%.1f\n", kind, sizes[s], enum_us[k, s]
    for (s = 1; s <= 3; ++s)
      printf "enumerate_%s_exponent_%d_%d=%.2f\n", kind, sizes[s], sizes[s + 1], \
        exponent(enum_us[k, s], enum_us[k, s + 1], sizes[s], sizes[s + 1])
  }
  split("startup_runs startup_tvfm_ms startup_minimal_qt_ms startup_ratio peak_rss_tvfm_kib " \
        "peak_rss_minimal_qt_kib peak_rss_ratio", keys, " ")
  for (i = 1; i in keys; ++i) printf "%s=%s\n", keys[i], startup[keys[i]]
}
