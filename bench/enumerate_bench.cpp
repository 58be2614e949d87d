// The device list for 1 to 1,000 simulated cards, each of its own name or all of one name
// (which makes every device after the first go through the unique-name rule), and for up to
// 50,000 named cards described as the programs read them, by TVFM_SIM=@FILE.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/com/com.h"
#include "platform/sim/sim.h"
#include "tuner/owned_device_list.h"

namespace {

std::vector<sim::DeviceConfig> Cards(int count, bool oneName) {
  std::vector<sim::DeviceConfig> cards(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const std::string name = oneName ? "Sim TV Card" : "Sim TV Card " + std::to_string(i);
    cards[static_cast<std::size_t>(i)].friendlyName = std::u16string(name.begin(), name.end());
  }
  return cards;
}

// Lists the installed cards once an iteration; gives how many the last listing held.
int ListEachIteration(benchmark::State& state) {
  int listed = 0;
  for (auto _ : state) {
    OwnedDeviceList owned;
    EnumerateTuners(owned.list);
    listed = owned.list.Count();
  }
  return listed;
}

// Each iteration lists every card into a new list and frees the entries again, as a window
// that is opened and closed does.
void BM_EnumerateTuners(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool oneName = state.range(1) != 0;
  platform::CoInitialize(nullptr);
  sim::Install(Cards(count, oneName));
  const int listed = ListEachIteration(state);
  sim::Uninstall();
  platform::CoUninitialize();
  if (listed != count) state.SkipWithError("not every card was listed");
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_EnumerateTuners)
    ->ArgNames({"devices", "one_name"})
    ->ArgsProduct({{1, 10, 100, 1000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// A file of count tuner cards of distinct names, named by TVFM_SIM while it lives.
class CardsFile {
 public:
  explicit CardsFile(int count)
      : path_(std::filesystem::temp_directory_path() /
              ("tvfm-enumerate-bench-" + std::to_string(getpid()))) {
    std::ofstream file(path_);
    for (int i = 0; i < count; ++i) file << (i ? ";" : "") << "tuner:Sim TV Card " << i;
    std::string setting = "@";
    setting += path_.string();
    setenv("TVFM_SIM", setting.c_str(), 1);
  }
  ~CardsFile() {
    unsetenv("TVFM_SIM");
    std::filesystem::remove(path_);
  }

 private:
  std::filesystem::path path_;
};

// The list of the cards that the programs install from TVFM_SIM=@FILE.
void BM_EnumerateTunersFromFile(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  platform::CoInitialize(nullptr);
  const CardsFile file(count);
  const std::string refused = sim::InstallFromEnvironment();
  const int listed = ListEachIteration(state);
  sim::Uninstall();
  platform::CoUninitialize();
  if (!refused.empty()) state.SkipWithError(refused.c_str());
  if (listed != count) state.SkipWithError("not every card was listed");
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_EnumerateTunersFromFile)
    ->ArgNames({"devices"})
    ->Arg(1000)
    ->Arg(50'000)
    ->Unit(benchmark::kMillisecond);

// Reading the file and installing its cards, as a program's start does.
void BM_InstallFromFile(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const CardsFile file(count);
  std::string refused;
  for (auto _ : state) refused = sim::InstallFromEnvironment();
  std::size_t installed = sim::Cards().size();
  sim::Uninstall();
  if (!refused.empty()) state.SkipWithError(refused.c_str());
  if (installed != static_cast<std::size_t>(count))
    state.SkipWithError("not every card was installed");
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_InstallFromFile)->ArgNames({"devices"})->Arg(50'000)->Unit(benchmark::kMillisecond);

}  // namespace
