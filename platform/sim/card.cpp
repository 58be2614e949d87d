#include "platform/sim/card.h"

#include <string>

#include "platform/call_record.h"

namespace sim {

std::int32_t Card::SignalStrength() const {
  if (tunerMode != platform::KSPROPERTY_TUNER_MODE_FM_RADIO || !tuned) return 0;
  for (const Station& station : config.stations) {
    const std::uint32_t distance =
        station.hz > frequencyHz ? station.hz - frequencyHz : frequencyHz - station.hz;
    if (distance <= kStationReachHz) return station.strength;
  }
  return 0;
}

void Card::NoteFailure(const char* interface, const char* method, platform::HRESULT hr) {
  if (hr == platform::E_DEVICE_GONE) {
    failures->Note("simulated card: No such device");
  } else {
    failures->Note(std::string(interface) + "." + method + ": " + platform::ResultName(hr));
  }
}

platform::HRESULT Card::CheckPresent() {
  if (present) return platform::S_OK;
  NoteFailure("", "", platform::E_DEVICE_GONE);
  return platform::E_DEVICE_GONE;
}

}  // namespace sim
