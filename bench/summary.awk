# The short table and the key=value figures from the benchmarks' CSV files and the key=value
# lines of the start-up and virtual-machine measures, as ./scripts/bench prints them.
#
#   awk -f bench/summary.awk search.csv enumerate.csv frequency_text.csv stations_read.csv \
#     startup.txt \
#     [instructions.txt startup_instructions.txt] [vm.txt]
#
# Each CSV file holds one CSV table per round: every benchmark of the program once, in an order
# shuffled anew each round. A ratio is taken within each round, so that both of its measures
# ran side by side; the figures are the medians over the rounds, the ratios' lowest and highest
# round their spread.

function median(values, n,    i, j, t, sorted) {
  for (i = 1; i <= n; ++i) sorted[i] = values[i]
  for (i = 2; i <= n; ++i)
    for (j = i; j > 1 && sorted[j - 1] > sorted[j]; --j) { t = sorted[j]; sorted[j] = sorted[j - 1]; sorted[j - 1] = t }
  return n == 0 ? 0 : (n % 2 ? sorted[(n + 1) / 2] : (sorted[n / 2] + sorted[n / 2 + 1]) / 2)
}
# Median, lowest and highest of the per-round ratios of a to b, into r["median"], r["low"], r["high"].
function ratios(a, b, r,    k, n, values) {
  n = rounds[a] < rounds[b] ? rounds[a] : rounds[b]
  r["low"] = r["high"] = 0
  for (k = 1; k <= n; ++k) {
    values[k] = ns[b, k] > 0 ? ns[a, k] / ns[b, k] : 0
    if (k == 1 || values[k] < r["low"]) r["low"] = values[k]
    if (k == 1 || values[k] > r["high"]) r["high"] = values[k]
  }
  r["median"] = median(values, n)
}
function per_item(name,    k, values) {
  for (k = 1; k <= rounds[name]; ++k) values[k] = ns[name, k]
  return median(values, rounds[name])
}
# The growth exponent between two sizes: how the time scales with the size, 1 for linear.
function exponent(t1, t2, n1, n2) { return (t1 > 0 && t2 > 0) ? log(t2 / t1) / log(n2 / n1) : 0 }

BEGIN { FS = "," }

FNR == 1 { header = 0 }

/^name,iterations,/ {
  for (i = 1; i <= NF; ++i) column[$i] = i
  header = 1
  next
}

header && /^"/ {
  name = $1
  gsub(/"/, "", name)
  if ($column["error_occurred"] == "true") { errors = errors name ": " $column["error_message"] "\n"; next }
  unit = $column["time_unit"]
  scale = unit == "ms" ? 1e6 : unit == "us" ? 1e3 : 1
  # Per item where the benchmark counts items, else per iteration.
  ns[name, ++rounds[name]] = $column["items_per_second"] > 0 ? 1e9 / $column["items_per_second"] : $column["real_time"] * scale
  label[name] = $column["label"]
  next
}

!header && /^[a-z_]+=/ {
  eq = index($0, "=")
  key = substr($0, 1, eq - 1)
  if (!(key in figure)) given[++givens] = key  # the order the measures printed them in
  figure[key] = substr($0, eq + 1)
}

END {
  if (errors != "") printf "errors:\n%s\n", errors

  ratios("BM_FullBandSearch", "BM_RequiredCalls", required)
  ratios("BM_FullBandSearch", "BM_DeviceRequests", floor)
  ratios("BM_FullBandSearchObserved", "BM_DeviceRequests", logged)
  ratios("BM_FrequencyText", "BM_SnprintfTwoDecimals", text)
  split("1 10 100 1000", sizes, " ")
  for (k = 0; k <= 1; ++k)
    for (s = 1; s <= 4; ++s)
      enum_us[k, s] = per_item("BM_EnumerateTuners/devices:" sizes[s] "/one_name:" k) * sizes[s] / 1000
  file_1000_us = per_item("BM_EnumerateTunersFromFile/devices:1000") * 1000 / 1000
  file_50000_us = per_item("BM_EnumerateTunersFromFile/devices:50000") * 50000 / 1000
  install_50000_ms = per_item("BM_InstallFromFile/devices:50000") * 50000 / 1e6
  split("10000 20000 40000 80000 160000", station_lines, " ")
  for (s = 1; s <= 5; ++s)
    stations_ms[s] = per_item("BM_ReadStations/lines:" station_lines[s]) * station_lines[s] / 1e6

  # The search against its required calls: on callgrind's instruction counts where they were
  # taken (bench/search_instructions.sh), else on the times.
  counted = ("search_instructions_per_try" in figure) && figure["required_calls_instructions_per_try"] > 0
  if (counted) {
    required_ratio = figure["search_instructions_per_try"] / figure["required_calls_instructions_per_try"]
    floor_ratio_counted = figure["search_instructions_per_try"] / figure["device_requests_instructions_per_try"]
  } else {
    required_ratio = required["median"]
  }

  printf "%-42s %12s %12s %8s %13s\n", "measure (medians)", "tvfm", "limit", "ratio", "rounds' range"
  if (counted)
    printf "%-42s %8.1f ins %8.1f ins %7.3fx\n", "full-band search, per try, required calls", \
      figure["search_instructions_per_try"], figure["required_calls_instructions_per_try"], required_ratio
  printf "%-42s %9.1f ns %9.1f ns %7.2fx %6.2f-%.2fx\n", \
    counted ? "  the same on the time" : "full-band search, per try, required calls", \
    per_item("BM_FullBandSearch"), per_item("BM_RequiredCalls"), required["median"], required["low"], \
    required["high"]
  if (counted)
    printf "%-42s %8.1f ins %8.1f ins %7.2fx\n", "full-band search, per try, bare requests", \
      figure["search_instructions_per_try"], figure["device_requests_instructions_per_try"], floor_ratio_counted
  printf "%-42s %9.1f ns %9.1f ns %7.2fx %6.2f-%.2fx\n", \
    counted ? "  the same on the time" : "full-band search, per try, bare requests", \
    per_item("BM_FullBandSearch"), per_item("BM_DeviceRequests"), floor["median"], floor["low"], floor["high"]
  printf "%-42s %9.1f ns %9.1f ns %7.2fx %6.2f-%.2fx\n", "  the same, an observer listening", \
    per_item("BM_FullBandSearchObserved"), per_item("BM_DeviceRequests"), logged["median"], \
    logged["low"], logged["high"]
  printf "%-42s %9.1f ns %9.1f ns %7.2fx %6.2f-%.2fx\n", "display rule, per call", \
    per_item("BM_FrequencyText"), per_item("BM_SnprintfTwoDecimals"), text["median"], \
    text["low"], text["high"]
  printf "%-42s %9.1f ms %9.1f ms %7.2fx %6.2f-%.2fx\n", "start-up to the first frame", \
    figure["startup_tvfm_ms"], figure["startup_minimal_qt_ms"], figure["startup_ratio"], \
    figure["startup_ratio_low"], figure["startup_ratio_high"]
  printf "%-42s %12s %12s %7.2fx\n", "  processor time until then", "", "", figure["startup_cpu_ratio"]
  if ("startup_ratio_offscreen" in figure) {
    printf "%-42s %9.1f ms %9.1f ms %7.2fx %6.2f-%.2fx\n", "  the same on Qt's offscreen platform", \
      figure["startup_tvfm_offscreen_ms"], figure["startup_minimal_qt_offscreen_ms"], \
      figure["startup_ratio_offscreen"], figure["startup_ratio_offscreen_low"], \
      figure["startup_ratio_offscreen_high"]
    printf "%-42s %12s %12s %7.2fx\n", "    processor time until then", "", "", \
      figure["startup_cpu_ratio_offscreen"]
  }
  if ("startup_instructions_ratio" in figure) {
    printf "%-42s %7.1fM ins %7.1fM ins %7.3fx\n", "  instructions until then, offscreen", \
      figure["startup_instructions_tvfm"] / 1e6, figure["startup_instructions_minimal_qt"] / 1e6, \
      figure["startup_instructions_ratio"]
    printf "%-42s %7.1fM ins %7.1fM ins %7.3fx\n", "    against tvfm's controls made bare", \
      figure["startup_instructions_tvfm"] / 1e6, figure["startup_instructions_controls_qt"] / 1e6, \
      figure["startup_instructions_ratio_controls"]
  }
  printf "%-42s %8.1f MiB %8.1f MiB %7.2fx %6.2f-%.2fx\n", "peak resident memory to the first frame", \
    figure["peak_rss_tvfm_kib"] / 1024, figure["peak_rss_minimal_qt_kib"] / 1024, \
    figure["rss_ratio"], figure["rss_ratio_low"], figure["rss_ratio_high"]
  if ("vm_scan_ratio" in figure)
    printf "%-42s %12s %12s %7.2fx\n", "full-band scan on vivid (bare ioctls)", "", "", figure["vm_scan_ratio"]
  if ("vm_scan_ratio_wallclock" in figure)
    printf "%-42s %12s %12s %7.2fx\n", "  the same on the emulator's real time", "", "", \
      figure["vm_scan_ratio_wallclock"]
  if ("vm_scan_ioctls_per_try" in figure)
    printf "%-42s %12s\n", "  ioctls per try", figure["vm_scan_ioctls_per_try"]
  if ("vm_play_ratio" in figure) {
    printf "%-42s %9.2f ms %9.2f ms %7.2fx %6.2f-%.2fx\n", "tvfm-ctl play on vivid (bare process)", \
      figure["vm_play_ms"], figure["vm_bare_play_ms"], figure["vm_play_ratio"], \
      figure["vm_play_ratio_min"], figure["vm_play_ratio_max"]
    printf "%-42s %12s %12s\n", "  ioctls", figure["vm_play_ioctls"], figure["vm_bare_play_ioctls"]
    printf "%-42s %9.2f ms %9.2f ms %7.2fx %6.2f-%.2fx\n", "tvfm-ctl play scan on vivid (bare process)", \
      figure["vm_play_scan_ms"], figure["vm_bare_play_scan_ms"], figure["vm_play_scan_ratio"], \
      figure["vm_play_scan_ratio_min"], figure["vm_play_scan_ratio_max"]
    printf "%-42s %12s %12s\n", "  ioctls", figure["vm_play_scan_ioctls"], figure["vm_bare_play_scan_ioctls"]
  }
  if ("vm_loop_latency_ms" in figure)
    printf "%-42s %9.1f ms %12s %8s %6.1f-%.1f ms\n", "sound loop, capture to playback (snd-aloop)", \
      figure["vm_loop_latency_ms"], "", "", figure["vm_loop_latency_ms_min"], \
      figure["vm_loop_latency_ms_max"]
  printf "\n%-42s %10s %10s %10s %10s\n", "EnumerateTuners, whole list, us (devices)", "1", "10", "100", "1000"
  for (k = 0; k <= 1; ++k) {
    printf "%-42s", k ? "  all of one name" : "  distinct names"
    for (s = 1; s <= 4; ++s) printf " %10.1f", enum_us[k, s]
    printf "\n"
  }
  printf "%-42s %10s %10s %10s\n", "  growth exponent between sizes", "1-10", "10-100", "100-1000"
  for (k = 0; k <= 1; ++k) {
    printf "%-42s", k ? "  all of one name" : "  distinct names"
    for (s = 1; s <= 3; ++s)
      printf " %10.2f", exponent(enum_us[k, s], enum_us[k, s + 1], sizes[s], sizes[s + 1])
    printf "\n"
  }
  printf "%-42s %10s %10s\n", "  distinct names, from TVFM_SIM=@FILE", "1000", "50000"
  printf "%-42s %10.1f %10.1f\n", "    whole list", file_1000_us, file_50000_us
  printf "%-42s %10s %10.2f\n", "    growth exponent 1000-50000", "", exponent(file_1000_us, file_50000_us, 1000, 50000)
  printf "%-42s %10s %10.1f\n", "    reading the file and installing, ms", "", install_50000_ms
  printf "\n%-42s %9s %9s %9s %9s %9s\n", "favourites file read, ms (stations)", "10000", "20000", \
    "40000", "80000", "160000"
  printf "%-42s", "  whole file"
  for (s = 1; s <= 5; ++s) printf " %9.2f", stations_ms[s]
  printf "\n%-42s %9.2f\n", "  growth exponent 10000-160000", exponent(stations_ms[1], stations_ms[5], 10000, 160000)

  printf "\nfigures (key=value, for comparing runs):\n"
  printf "rounds=%d\n", rounds["BM_FullBandSearch"]
  printf "search_ratio_required=%.3f\nsearch_ratio_required_measure=%s\n", required_ratio, \
    counted ? "instructions" : "time"
  if (counted) {
    split("search required_calls device_requests", counts, " ")
    for (i = 1; i in counts; ++i)
      for (j = 0; j <= 2; ++j) {
        key = counts[i] "_instructions_per_try" (j == 1 ? "_low" : j == 2 ? "_high" : "")
        printf "%s=%s\n", key, figure[key]
      }
    printf "search_ratio_floor_instructions=%.3f\n", floor_ratio_counted
  }
  printf "search_ratio_required_time=%.2f\nsearch_ratio_required_time_low=%.2f\n", required["median"], \
    required["low"]
  printf "search_ratio_required_time_high=%.2f\n", required["high"]
  printf "search_ns_per_try=%.1f\nsearch_logged_ns_per_try=%.1f\nrequired_calls_ns_per_try=%.1f\n", \
    per_item("BM_FullBandSearch"), per_item("BM_FullBandSearchObserved"), per_item("BM_RequiredCalls")
  printf "device_requests_ns_per_try=%.1f\n", per_item("BM_DeviceRequests")
  printf "search_ratio_floor=%.2f\nsearch_ratio_floor_low=%.2f\nsearch_ratio_floor_high=%.2f\n", \
    floor["median"], floor["low"], floor["high"]
  printf "search_ratio_logged=%.2f\nsearch_ratio_logged_low=%.2f\nsearch_ratio_logged_high=%.2f\n", \
    logged["median"], logged["low"], logged["high"]
  printf "display_rule_ns_per_call=%.1f\nsnprintf_ns_per_call=%.1f\n", \
    per_item("BM_FrequencyText"), per_item("BM_SnprintfTwoDecimals")
  printf "display_rule_ratio=%.2f\ndisplay_rule_ratio_low=%.2f\ndisplay_rule_ratio_high=%.2f\n", \
    text["median"], text["low"], text["high"]
  unlike = label["BM_FrequencyText"]
  sub(/^.*values, /, "", unlike)
  printf "display_rule_unlike_snprintf=%d\n", unlike
  split("startup_runs startup_tvfm_ms startup_minimal_qt_ms startup_ratio startup_ratio_low " \
        "startup_ratio_high startup_cpu_ratio peak_rss_tvfm_kib peak_rss_minimal_qt_kib rss_ratio rss_ratio_low " \
        "rss_ratio_high startup_tvfm_offscreen_ms startup_minimal_qt_offscreen_ms " \
        "startup_ratio_offscreen startup_ratio_offscreen_low startup_ratio_offscreen_high " \
        "startup_cpu_ratio_offscreen rss_ratio_offscreen startup_instructions_tvfm " \
        "startup_instructions_minimal_qt startup_instructions_controls_qt " \
        "startup_instructions_ratio startup_instructions_ratio_controls " \
        "controls_qt_instructions_ratio", keys, " ")
  for (i = 1; i in keys; ++i) if (keys[i] in figure) printf "%s=%s\n", keys[i], figure[keys[i]]
  if ("vm_scan_ratio" in figure) {
    printf "vm_scan_ioctls_per_try=%s\nvm_scan_ratio=%s\n", figure["vm_scan_ioctls_per_try"], \
      figure["vm_scan_ratio"]
    for (i = 1; i <= givens; ++i)
      if (given[i] ~ /^vm_/ && given[i] != "vm_scan_ioctls_per_try" && given[i] != "vm_scan_ratio")
        printf "%s=%s\n", given[i], figure[given[i]]
  } else {
    printf "vm_scan_ioctls_per_try=not measured\nvm_scan_ratio=not measured\n"
  }
  for (k = 0; k <= 1; ++k) {
    kind = k ? "one_name" : "distinct"
    for (s = 1; s <= 4; ++s) printf "enumerate_%s_%d_us=%.1f\n", kind, sizes[s], enum_us[k, s]
    for (s = 1; s <= 3; ++s)
      printf "enumerate_%s_exponent_%d_%d=%.2f\n", kind, sizes[s], sizes[s + 1], \
        exponent(enum_us[k, s], enum_us[k, s + 1], sizes[s], sizes[s + 1])
  }
  printf "enumerate_file_1000_us=%.1f\nenumerate_file_50000_us=%.1f\n", file_1000_us, file_50000_us
  printf "enumerate_file_exponent_1000_50000=%.2f\n", exponent(file_1000_us, file_50000_us, 1000, 50000)
  printf "install_file_50000_ms=%.1f\n", install_50000_ms
  for (s = 1; s <= 5; ++s) printf "stations_read_%d_ms=%.2f\n", station_lines[s], stations_ms[s]
  printf "stations_read_exponent=%.2f\n", exponent(stations_ms[1], stations_ms[5], 10000, 160000)
}
