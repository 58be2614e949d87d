/*
 * Turns raw tuner property requests into TunerDevice calls: mode and frequency can be set, and
 * only the status can be read. The id and then the buffer length are checked before the data or
 * the device is touched. Pointers are not checked here, so callers must pass valid ones.
 */
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/devices/ks_request_fields.h"
#include "platform/devices/tuner_device.h"

namespace platform {

namespace {

template <typename T>
void WriteField(void* data, std::size_t offset, T value) {
  // Copied bytewise because the caller's buffer need not be aligned for T.
  std::memcpy(static_cast<std::uint8_t*>(data) + offset, &value, sizeof value);
}

}  // namespace

HRESULT SetTunerProperty(TunerDevice& device, std::uint32_t id, const void* data,
                         std::uint32_t length) {
  switch (id) {
    case KSPROPERTY_TUNER_MODE: {
      // Only a short buffer is refused; extra bytes are ignored.
      if (length < sizeof(KSPROPERTY_TUNER_MODE_S)) return E_INSUFFICIENT_BUFFER;
      const std::uint32_t mode = RequestField(data, offsetof(KSPROPERTY_TUNER_MODE_S, Mode));
      if (mode != KSPROPERTY_TUNER_MODE_FM_RADIO && mode != KSPROPERTY_TUNER_MODE_TV) {
        return E_INVALIDARG;
      }
      return device.SetMode(mode);
    }
    case KSPROPERTY_TUNER_FREQUENCY:
      if (length < sizeof(KSPROPERTY_TUNER_FREQUENCY_S)) return E_INSUFFICIENT_BUFFER;
      return device.Tune(FrequencyRequestHz(data));
    default:
      return E_PROP_ID_UNSUPPORTED;
  }
}

HRESULT GetTunerProperty(const TunerDevice& device, std::uint32_t id, void* data,
                         std::uint32_t length, std::uint32_t* returned) {
  *returned = 0;
  if (id != KSPROPERTY_TUNER_STATUS) return E_PROP_ID_UNSUPPORTED;
  if (length < sizeof(KSPROPERTY_TUNER_STATUS_S)) return E_INSUFFICIENT_BUFFER;
  std::uint32_t hz = 0;
  std::int32_t strength = 0;
  // Read before anything is written, so a failure leaves the buffer as it was and *returned at 0.
  if (const HRESULT hr = device.ReadStatus(&hz, &strength); Failed(hr)) return hr;
  WriteField(data, offsetof(KSPROPERTY_TUNER_STATUS_S, CurrentFrequency), hz);
  // The PLL offset and, below, the busy flag are always reported as 0. Bytes outside the four
  // written fields keep the caller's content.
  WriteField(data, offsetof(KSPROPERTY_TUNER_STATUS_S, PLLOffset), std::uint32_t{0});
  WriteField(data, offsetof(KSPROPERTY_TUNER_STATUS_S, SignalStrength), strength);
  WriteField(data, offsetof(KSPROPERTY_TUNER_STATUS_S, Busy), std::uint32_t{0});
  *returned = sizeof(KSPROPERTY_TUNER_STATUS_S);
  return S_OK;
}

}  // namespace platform
