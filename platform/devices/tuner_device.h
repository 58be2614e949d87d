#pragma once

#include <cstdint>
#include <memory>

#include "platform/com/com_ptr.h"
#include "platform/devices/ks_tuner.h"
#include "platform/graph/dshow.h"

namespace platform {

// What a card's tuner does. The tuner filter over it answers IAMTVTuner and the Kernel
// Streaming tuner property set, checks the arguments, decodes the request bytes, keeps the
// input and country and records every call, so that a backend only tunes.
class TunerDevice {
 public:
  virtual ~TunerDevice() = default;

  // KSPROPERTY_TUNER_MODE_TV or KSPROPERTY_TUNER_MODE_FM_RADIO.
  virtual HRESULT SetMode(std::uint32_t mode) = 0;
  virtual std::uint32_t Mode() const = 0;
  virtual HRESULT Tune(std::uint32_t hz) = 0;
  // The frequency tuned and the signal strength now.
  virtual HRESULT ReadStatus(std::uint32_t* hz, std::int32_t* strength) const = 0;
  // Where the receiver stands, asked of the card itself: S_OK with hz, S_FALSE when it is
  // tuned to no frequency yet.
  virtual HRESULT ReadFrequency(std::uint32_t* hz) const = 0;
  // Told of each call of the tuner filter that failed, a fault that the call log injected
  // among them, so that the device can note it. Hardware that notes its own failures (an
  // ioctl's error) has nothing to add.
  virtual void CallFailed(const char* /*interface*/, const char* /*method*/, HRESULT /*hr*/) {}
};

// What IAMTVTuner sets besides the tuning: kept by the tuner filter, sent to no card (neither
// backend's tuner has a cable or antenna input or a country to choose).
struct TunerSettings {
  LONG inputIndex = -1;
  LONG inputType = -1;
  LONG countryCode = 0;
};

// What the tuner's output pin carries to the capture filter's input pin.
inline constexpr GUID MEDIATYPE_AnalogVideo{
    0x0482DDE1, 0x7817, 0x11CF, {0x8A, 0x03, 0x00, 0xAA, 0x00, 0x6E, 0xCB, 0x65}};

// The tuner filter: IAMTVTuner, IBaseFilter and IKsPropertySet over the device, with one
// output pin of MEDIATYPE_AnalogVideo that feeds the capture filter. It keeps the input and
// country in settings, which a backend may share with its card's state.
ComPtr<IBaseFilter> MakeTunerFilter(
    std::shared_ptr<TunerDevice> device,
    std::shared_ptr<TunerSettings> settings = std::make_shared<TunerSettings>());

// The tuner filter's output pin, borrowed from the filter, for the capture filter to connect
// to its analog video input.
IPin* TunerOutputPin(IBaseFilter* tunerFilter);

// The requests of the tuner property set, read and written at the published offsets only, so
// that the buffers need no particular alignment. Set: mode (32 bytes or more) and frequency
// (56 or more); Get: status (40 or more), *returned the number of bytes written.
HRESULT SetTunerProperty(TunerDevice& device, std::uint32_t id, const void* data,
                         std::uint32_t length);
HRESULT GetTunerProperty(const TunerDevice& device, std::uint32_t id, void* data,
                         std::uint32_t length, std::uint32_t* returned);

}  // namespace platform
