/*
 * Answers set and get requests of the tuner property set. Each request has its buffer length
 * checked against its structure, then single fields are copied at their offsets and the radio
 * functions do the work. Set requests act on the Device, and the status request combines its
 * stored frequency with a signal reading.
 */
#include "platform/v4l2/tuner_properties.h"

#include <cstddef>
#include <cstring>

#include "platform/ks_tuner.h"
#include "platform/v4l2/radio.h"

using namespace platform;

namespace v4l2 {

namespace {

// Copies the bytes instead of casting the pointer, so the buffer need not be aligned. The length
// must have been checked before.
std::uint32_t ReadField(const void* data, std::size_t offset) {
  std::uint32_t value;
  std::memcpy(&value, static_cast<const std::uint8_t*>(data) + offset, sizeof value);
  return value;
}

// T decides how many bytes are written, which is why the zeros below are spelled std::uint32_t{0}.
template <typename T>
void WriteField(void* data, std::size_t offset, T value) {
  std::memcpy(static_cast<std::uint8_t*>(data) + offset, &value, sizeof value);
}

}  // namespace

HRESULT SetTunerProperty(Device& device, std::uint32_t id, const void* data, std::uint32_t length) {
  switch (id) {
    case KSPROPERTY_TUNER_MODE: {
      if (length < sizeof(KSPROPERTY_TUNER_MODE_S)) return E_INSUFFICIENT_BUFFER;
      switch (ReadField(data, offsetof(KSPROPERTY_TUNER_MODE_S, Mode))) {
        case KSPROPERTY_TUNER_MODE_FM_RADIO:
          return EnterRadioMode(device);
        case KSPROPERTY_TUNER_MODE_TV:
          LeaveRadioMode(device);
          return S_OK;
        default:
          return E_INVALIDARG;
      }
    }
    case KSPROPERTY_TUNER_FREQUENCY:
      if (length < sizeof(KSPROPERTY_TUNER_FREQUENCY_S)) return E_INSUFFICIENT_BUFFER;
      return Tune(device, ReadField(data, offsetof(KSPROPERTY_TUNER_FREQUENCY_S, Frequency)));
    default:
      return E_PROP_ID_UNSUPPORTED;
  }
}

HRESULT GetTunerProperty(const Device& device, std::uint32_t id, void* data, std::uint32_t length,
                         std::uint32_t* returned) {
  *returned = 0;
  if (id != KSPROPERTY_TUNER_STATUS) return E_PROP_ID_UNSUPPORTED;
  if (length < sizeof(KSPROPERTY_TUNER_STATUS_S)) return E_INSUFFICIENT_BUFFER;
  std::int32_t level = 0;
  // The signal is read before the first write, so a failed reading leaves the caller's buffer
  // untouched and *returned at 0.
  if (const HRESULT hr = ReadSignal(device, &level); Failed(hr)) return hr;
  WriteField(data, offsetof(KSPROPERTY_TUNER_STATUS_S, CurrentFrequency), device.frequencyHz);
  WriteField(data, offsetof(KSPROPERTY_TUNER_STATUS_S, PLLOffset), std::uint32_t{0});
  WriteField(data, offsetof(KSPROPERTY_TUNER_STATUS_S, SignalStrength), level);
  WriteField(data, offsetof(KSPROPERTY_TUNER_STATUS_S, Busy), std::uint32_t{0});
  *returned = sizeof(KSPROPERTY_TUNER_STATUS_S);
  return S_OK;
}

}  // namespace v4l2
