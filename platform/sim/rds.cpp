/*
 * Builds RDS reports and reception flags straight from the station in reach, with no decoding over
 * time.
 */
#include "platform/sim/rds.h"

#include "platform/sim/programme_types.h"

using namespace platform;

namespace sim {

std::uint16_t SimulatedPi(std::uint32_t hz) {
  std::uint32_t tenths = hz / 100'000;
  std::uint16_t pi = 0;
  // The lowest digit goes into the lowest four bits: 87.5 MHz is 875 tenths and gives 0x0875. Four
  // digits fill the 16 bits.
  for (int shift = 0; shift < 16 && tenths > 0; shift += 4, tenths /= 10) {
    pi = static_cast<std::uint16_t>(pi | (tenths % 10) << shift);
  }
  return pi;
}

HRESULT ReadSimulatedRds(Card& card, RdsReport* report) {
  if (!card.present) {
    card.NoteFailure("", "", E_DEVICE_GONE);
    return E_DEVICE_GONE;
  }
  if (card.tunerMode != KSPROPERTY_TUNER_MODE_FM_RADIO) return E_UNEXPECTED;
  *report = {};
  const Station* station = card.StationInReach();
  // Hearing no RDS is no failure: the report stays empty and the result is S_OK.
  if (!station || !station->rds) return S_OK;
  const StationRds& rds = *station->rds;
  report->pi.value = SimulatedPi(station->hz);
  report->type.value = rds.type;
  report->typeName = ProgrammeTypeName(rds.type);
  report->serviceName.value = rds.name;
  if (!rds.text.empty()) report->radioText.value = rds.text;
  return S_OK;
}

HRESULT SimulatedReceptionFlags(const Card& card, ReceptionFlags* flags) {
  // S_FALSE leaves flags as they were; tuned between stations, both are cleared with S_OK.
  if (card.tunerMode != KSPROPERTY_TUNER_MODE_FM_RADIO || !card.tuned) return S_FALSE;
  const Station* station = card.StationInReach();
  flags->stereo = station && station->strength >= 2;
  flags->rds = station && station->rds;
  return S_OK;
}

}  // namespace sim
