/*
 * Works out reception from the card's mode, frequency and stations at each call, and words failed
 * calls for the record that its moniker shares.
 */
#include "platform/sim/card.h"

#include <string>

#include "platform/calls/call_log.h"

using namespace platform;

namespace sim {

const Station* Card::StationInReach() const {
  if (tunerMode != KSPROPERTY_TUNER_MODE_FM_RADIO || !tuned) return nullptr;
  for (const Station& station : config.stations) {
    // Unsigned, so the smaller is taken from the larger: 104.04 MHz is 40,000 Hz from 104.0 and in
    // reach. The first station in reach wins, not the nearest.
    const std::uint32_t distance =
        station.hz > frequencyHz ? station.hz - frequencyHz : frequencyHz - station.hz;
    if (distance <= kStationReachHz) return &station;
  }
  return nullptr;
}

std::int32_t Card::SignalStrength() const {
  const Station* station = StationInReach();
  return station ? station->strength : 0;
}

void Card::NoteFailure(const char* iface, const char* method, HRESULT hr) {
  if (hr == E_DEVICE_GONE) {
    failures->Note("simulated card: No such device");
  } else {
    failures->Note(std::string(iface) + "." + method + ": " + ResultName(hr));
  }
}

HRESULT Card::CheckPresent() {
  if (present) return S_OK;
  NoteFailure("", "", E_DEVICE_GONE);
  return E_DEVICE_GONE;
}

}  // namespace sim
