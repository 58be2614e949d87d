// Reading the favourites file as `tvfm-ctl stations` and the bash completion read it, at every
// TAB: the whole file read, each line checked (a name against those before it among them) and
// the stations listed, for files of 10,000 to 160,000 stations. The time should grow in
// proportion to the stations (summary.awk's stations_read_exponent, 1 for linear).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ctl/stations/station_store.h"

namespace {

// A file of lines stations, each under a name of its own at one of the band's frequencies.
std::filesystem::path WriteStations(long lines) {
  char folder[] = "/tmp/tvfm-stations-bench-XXXXXX";
  if (!mkdtemp(folder)) return {};
  const std::filesystem::path file = std::filesystem::path(folder) / "stations";
  std::ofstream out(file, std::ios::binary);
  out << "# generated\n";
  for (long i = 0; i < lines; ++i) {
    char frequency[16];
    std::snprintf(frequency, sizeof frequency, "%.2f", 87.5 + static_cast<double>(i % 205) / 10);
    out << frequency << "\tStation " << i << "\n";
  }
  return file;
}

void BM_ReadStations(benchmark::State& state) {
  const long lines = state.range(0);
  const std::filesystem::path file = WriteStations(lines);
  if (file.empty()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  // The allocator keeps the memory that an iteration gave back for the next at every size, as
  // it does for the small files only by default (it hands large blocks back to the system), so
  // that each size measures the read's own work rather than the large ones adding the kernel's
  // page faults.
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  const ctl::StationStore store(file);
  std::size_t read = 0;
  for (auto _ : state) {
    const auto stations = store.Read().Stations();
    read = stations.size();
    benchmark::DoNotOptimize(stations.data());
  }
  std::filesystem::remove_all(file.parent_path());
  if (read != static_cast<std::size_t>(lines)) {
    state.SkipWithError(("read " + std::to_string(read) + " stations").c_str());
    return;
  }
  state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_ReadStations)
    ->ArgName("lines")
    ->Arg(10'000)
    ->Arg(20'000)
    ->Arg(40'000)
    ->Arg(80'000)
    ->Arg(160'000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
