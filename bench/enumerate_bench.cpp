// The device list for 1 to 1,000 simulated cards, each of its own name or all of one name
// (which makes every device after the first go through the unique-name rule).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/com.h"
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

// Each iteration lists every card into a new list and frees the entries again, as a window
// that is opened and closed does.
void BM_EnumerateTuners(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool oneName = state.range(1) != 0;
  platform::CoInitialize(nullptr);
  sim::Install(Cards(count, oneName));
  int listed = 0;
  for (auto _ : state) {
    OwnedDeviceList owned;
    EnumerateTuners(owned.list);
    listed = owned.list.Count();
  }
  sim::Uninstall();
  platform::CoUninitialize();
  if (listed != count) state.SkipWithError("not every card was listed");
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_EnumerateTuners)
    ->ArgNames({"devices", "one_name"})
    ->ArgsProduct({{1, 10, 100, 1000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
