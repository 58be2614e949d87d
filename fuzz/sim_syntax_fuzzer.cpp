#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/sim/sim_syntax.h"

// Any text is either refused with a message or gives devices; never both, never a crash, and
// never a station whose strength a tuner could not report, or whose RDS a station could not send.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const sim::ParseResult result = sim::ParseCards(text);
  if (!result.error.empty() && !result.devices.empty()) __builtin_trap();
  for (const sim::DeviceConfig& device : result.devices) {
    for (const sim::Station& station : device.stations) {
      if (station.strength < 0 || station.strength > 3) __builtin_trap();
      if (station.rds &&
          (station.rds->name.empty() || station.rds->type > sim::kTopProgrammeType)) {
        __builtin_trap();
      }
    }
  }
  return 0;
}
