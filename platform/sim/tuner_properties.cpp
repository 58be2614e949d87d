/*
 * Carries out tuner property requests against the state of a simulated card. A set request stores
 * the mode or the frequency in the card, and a status request reads the frequency back with the
 * card's signal strength. The id and the length are checked before the caller's structure is
 * touched, so a refused request leaves the card as it was.
 */
#include "platform/sim/tuner_properties.h"

#include <cstddef>
#include <cstring>

#include "platform/ks_tuner.h"

using namespace platform;

namespace sim {

namespace {

// Copies the bytes because data may be unaligned for a 32-bit read; the caller has already checked
// the length.
std::uint32_t ReadField(const void* data, std::size_t offset) {
  std::uint32_t value;
  std::memcpy(&value, static_cast<const std::uint8_t*>(data) + offset, sizeof value);
  return value;
}

// The type of value decides how many bytes are written, so constants are passed as std::uint32_t.
template <typename T>
void WriteField(void* data, std::size_t offset, T value) {
  std::memcpy(static_cast<std::uint8_t*>(data) + offset, &value, sizeof value);
}

}  // namespace

HRESULT SetTunerProperty(Card& card, std::uint32_t id, const void* data, std::uint32_t length) {
  switch (id) {
    case KSPROPERTY_TUNER_MODE: {
      if (length < sizeof(KSPROPERTY_TUNER_MODE_S)) return E_INSUFFICIENT_BUFFER;
      const std::uint32_t mode = ReadField(data, offsetof(KSPROPERTY_TUNER_MODE_S, Mode));
      // Checked before the store, so an unknown mode leaves the earlier one in force.
      if (mode != KSPROPERTY_TUNER_MODE_FM_RADIO && mode != KSPROPERTY_TUNER_MODE_TV) {
        return E_INVALIDARG;
      }
      card.tunerMode = mode;
      return S_OK;
    }
    case KSPROPERTY_TUNER_FREQUENCY:
      if (length < sizeof(KSPROPERTY_TUNER_FREQUENCY_S)) return E_INSUFFICIENT_BUFFER;
      // Any 32-bit frequency is accepted.
      card.frequencyHz = ReadField(data, offsetof(KSPROPERTY_TUNER_FREQUENCY_S, Frequency));
      return S_OK;
    default:
      return E_PROP_ID_UNSUPPORTED;
  }
}

HRESULT GetTunerProperty(const Card& card, std::uint32_t id, void* data, std::uint32_t length,
                         std::uint32_t* returned) {
  *returned = 0;
  // Status is the one property that can be read; on this and the next failure *returned stays 0.
  if (id != KSPROPERTY_TUNER_STATUS) return E_PROP_ID_UNSUPPORTED;
  if (length < sizeof(KSPROPERTY_TUNER_STATUS_S)) return E_INSUFFICIENT_BUFFER;
  WriteField(data, offsetof(KSPROPERTY_TUNER_STATUS_S, CurrentFrequency), card.frequencyHz);
  WriteField(data, offsetof(KSPROPERTY_TUNER_STATUS_S, PLLOffset), std::uint32_t{0});
  WriteField(data, offsetof(KSPROPERTY_TUNER_STATUS_S, SignalStrength), card.SignalStrength());
  WriteField(data, offsetof(KSPROPERTY_TUNER_STATUS_S, Busy), std::uint32_t{0});
  *returned = sizeof(KSPROPERTY_TUNER_STATUS_S);
  return S_OK;
}

}  // namespace sim
