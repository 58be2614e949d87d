#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/com/com.h"
#include "platform/com/object.h"
#include "platform/sim/sim.h"
#include "tuner/device_list.h"
#include "tuner/owned_device_list.h"
#include "tuner/text.h"

// The input is a list of wide device names separated by U+000A; however odd, the device list
// must hold every device under a name no other entry has (case ignored), and release nothing
// that it holds.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool com = (platform::CoInitialize(nullptr), true);
  (void)com;
  std::vector<sim::DeviceConfig> devices(1);
  for (std::size_t i = 0; i + 1 < size && devices.size() < 64; i += 2) {
    const char16_t c = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    if (c == u'\n') {
      devices.emplace_back();
      continue;
    }
    if (!devices.back().friendlyName) devices.back().friendlyName.emplace();
    *devices.back().friendlyName += c;
  }
  sim::Install(devices);
  const long before = platform::LiveObjects();
  {
    OwnedDeviceList owned;
    EnumerateTuners(owned.list);
    if (owned.list.Count() != static_cast<int>(devices.size())) __builtin_trap();
    std::set<std::string> folded;
    for (const auto& item : owned.list.Items()) {
      if (!folded.insert(FoldCase(item.text)).second) __builtin_trap();
      if (!item.entry || !item.entry->moniker) __builtin_trap();
    }
  }
  if (platform::LiveObjects() != before) __builtin_trap();
  sim::Uninstall();
  return 0;
}
