#include "platform/sim/card.h"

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

}  // namespace sim
