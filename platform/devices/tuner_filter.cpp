/*
 * Implements a tuner as a COM-style filter over a TunerDevice: it checks arguments, records calls
 * in the call log and passes valid requests down to the device. Mode changes and property requests
 * reach the device, while input and country stay in the shared settings. A result travels back up
 * through Checked, which tells the device of a failure, so tracing sits inside that check and an
 * injected fault is noted like a real one. Property requests have two routes, a traced one and a
 * direct one, which end in the same SetRequest or GetRequest.
 */
#include <optional>
#include <string>

#include "platform/devices/tuner_device.h"
#include "platform/graph/filter.h"

namespace platform {

namespace {

// "PROPSETID_TUNER, 4, 32, 56"
std::string RequestText(REFGUID set, DWORD id, DWORD instanceLength, DWORD dataLength) {
  return NameOf(set) + ", " + std::to_string(id) + ", " + std::to_string(instanceLength) + ", " +
         std::to_string(dataLength);
}

// The device and settings pointers are dereferenced without a null check, so both must be set when
// the filter is made.
class TunerFilter final : public Filter<IAMTVTuner, IBaseFilter, IKsPropertySet, ITunerAnswer> {
 public:
  TunerFilter(std::shared_ptr<TunerDevice> device, std::shared_ptr<TunerSettings> settings)
      : device_(std::move(device)), settings_(std::move(settings)) {
    // TunerOutputPin takes the first pin of the filter, so a pin added ahead of this one would be
    // handed to the capture filter instead.
    AddPin<PlainPin>({u"Analog Video", PINDIR_OUTPUT, MEDIATYPE_AnalogVideo, GUID_NULL});
  }

  // An interface that the tuner has is always given: a query that fails otherwise is the
  // device's failure. The component queries IKsPropertySet at every request.
  HRESULT QueryInterface(REFIID iid, void** object) override {
    const HRESULT hr = Filter::QueryInterface(iid, object);
    // E_NOINTERFACE is an ordinary answer to a query, so it bypasses Checked and leaves the
    // device's failure record alone. Other failures are reported under IAMTVTuner, whichever
    // interface was asked for.
    return hr == E_NOINTERFACE ? hr : Checked("IAMTVTuner", "QueryInterface", hr);
  }

  // IAMTVTuner

  HRESULT put_Mode(AMTunerModeType mode) override {
    return Checked(
        "IAMTVTuner", "put_Mode",
        Traced(
            "IAMTVTuner", "put_Mode", [&] { return std::to_string(static_cast<int>(mode)); },
            [&] {
              switch (mode) {
                case AMTUNER_MODE_TV:
                  return device_->SetMode(KSPROPERTY_TUNER_MODE_TV);
                case AMTUNER_MODE_FM_RADIO:
                  return device_->SetMode(KSPROPERTY_TUNER_MODE_FM_RADIO);
                // The remaining modes, such as AMTUNER_MODE_AM_RADIO (4), are refused here and the
                // device keeps its mode.
                default:
                  return E_INVALIDARG;
              }
            }));
  }

  // A mode other than FM radio reads back as TV. The result does not pass through Checked, so a
  // null pointer here is not reported to the device.
  HRESULT get_Mode(AMTunerModeType* mode) override {
    return Traced("IAMTVTuner", "get_Mode", "", [&] {
      if (!mode) return E_POINTER;
      *mode = device_->Mode() == KSPROPERTY_TUNER_MODE_FM_RADIO ? AMTUNER_MODE_FM_RADIO
                                                                : AMTUNER_MODE_TV;
      return S_OK;
    });
  }

  HRESULT put_InputType(LONG index, TunerInputType type) override {
    const auto args = [&] {
      return std::to_string(index) + ", " + std::to_string(static_cast<int>(type));
    };
    return Checked("IAMTVTuner", "put_InputType", Traced("IAMTVTuner", "put_InputType", args, [&] {
                     // Both arguments are tested before either is stored, so a refused call leaves
                     // the earlier pair intact. Index 0 is accepted; -1, the value that means
                     // nothing was set yet, is not.
                     if (index < 0 || (type != TunerInputCable && type != TunerInputAntenna)) {
                       return E_INVALIDARG;
                     }
                     settings_->inputIndex = index;
                     settings_->inputType = type;
                     return S_OK;
                   }));
  }

  // Country codes are telephone dialling codes, all of them positive.
  HRESULT put_CountryCode(LONG country) override {
    return Checked("IAMTVTuner", "put_CountryCode",
                   Traced(
                       "IAMTVTuner", "put_CountryCode", [&] { return std::to_string(country); },
                       [&] {
                         if (country <= 0) return E_INVALIDARG;
                         settings_->countryCode = country;
                         return S_OK;
                       }));
  }

  // IKsPropertySet: a search makes two of these calls a try, so while nobody listens to the
  // call log they go straight to the request, and the reporting stays out of line.

  HRESULT Set(REFGUID set, DWORD id, void* instance, DWORD instanceLength, void* data,
              DWORD dataLength) override {
    HRESULT hr;
    if (CallLog::Listening()) [[unlikely]]
      hr = TracedSet(set, id, instance, instanceLength, data, dataLength);
    else
      hr = SetRequest(set, id, instance, instanceLength, data, dataLength);
    // Kept on both routes and for failures too, even a request refused for null data. Other
    // requests, such as a mode change, leave the last tuning result as it was.
    if (id == KSPROPERTY_TUNER_FREQUENCY && set == PROPSETID_TUNER) lastTune_ = hr;
    return Checked("IKsPropertySet", "Set", hr);
  }

  HRESULT Get(REFGUID set, DWORD id, void* instance, DWORD instanceLength, void* data,
              DWORD dataLength, DWORD* returned) override {
    if (CallLog::Listening()) [[unlikely]]
      return Checked("IKsPropertySet", "Get",
                     TracedGet(set, id, instance, instanceLength, data, dataLength, returned));
    return Checked("IKsPropertySet", "Get",
                   GetRequest(set, id, instance, instanceLength, data, dataLength, returned));
  }

  // ITunerAnswer: what the latest frequency request brought back, a fault that the call log
  // injected among them.

  HRESULT GetLastTuneResult(HRESULT* result) override {
    return Traced("ITunerAnswer", "GetLastTuneResult", "", [&] {
      if (!result) return E_POINTER;
      // Before the first frequency request the answer is S_FALSE and *result is untouched.
      // Afterwards the call itself gives S_OK even when the tuning failed; the failure is in
      // *result.
      if (!lastTune_) return S_FALSE;
      *result = *lastTune_;
      return S_OK;
    });
  }

  HRESULT GetTunedFrequency(ULONG* hz) override {
    return Checked("ITunerAnswer", "GetTunedFrequency",
                   Traced("ITunerAnswer", "GetTunedFrequency", "", [&] {
                     if (!hz) return E_POINTER;
                     // Reading into a local keeps the caller's value unless the device answers
                     // S_OK. With S_FALSE, tuned to nothing yet, *hz stays unchanged and S_FALSE
                     // is passed on.
                     std::uint32_t read = 0;
                     const HRESULT hr = device_->ReadFrequency(&read);
                     if (hr == S_OK) *hz = read;
                     return hr;
                   }));
  }

 private:
  // A failed call is the device's to note.
  HRESULT Checked(const char* iface, const char* method, HRESULT hr) const {
    if (Failed(hr)) [[unlikely]]
      device_->CallFailed(iface, method, hr);
    return hr;
  }

  [[gnu::noinline]] HRESULT TracedSet(REFGUID set, DWORD id, void* instance, DWORD instanceLength,
                                      void* data, DWORD dataLength) {
    TracedCall call("IKsPropertySet", "Set",
                    [&] { return RequestText(set, id, instanceLength, dataLength); });
    // The bytes are attached before the fault is looked at, so the record holds them even when the
    // request never reaches the device. Null data is skipped because SetRequest rejects it only
    // later.
    if (data) call.SetData(data, dataLength);
    if (call.fault()) return call.Finish(*call.fault());
    return call.Finish(SetRequest(set, id, instance, instanceLength, data, dataLength));
  }

  [[gnu::noinline]] HRESULT TracedGet(REFGUID set, DWORD id, void* instance, DWORD instanceLength,
                                      void* data, DWORD dataLength, DWORD* returned) {
    TracedCall call("IKsPropertySet", "Get",
                    [&] { return RequestText(set, id, instanceLength, dataLength); });
    if (call.fault()) {
      // An injected fault skips GetRequest, which would otherwise clear the count.
      if (returned) *returned = 0;
      return call.Finish(*call.fault());
    }
    const HRESULT hr = GetRequest(set, id, instance, instanceLength, data, dataLength, returned);
    // Success implies that returned is not null, since GetRequest refuses a null one, so it can be
    // dereferenced here. Only the bytes reported as written are recorded, not the whole buffer.
    if (Succeeded(hr)) call.SetData(data, *returned);
    return call.Finish(hr);
  }

  HRESULT SetRequest(REFGUID set, DWORD id, const void* instance, DWORD instanceLength,
                     const void* data, DWORD dataLength) {
    // A null instance is accepted with length 0. Pointers are tested before the set, so null data
    // with a foreign set gives E_POINTER. The instance is checked but not passed on.
    if (!data || (!instance && instanceLength > 0)) return E_POINTER;
    if (set != PROPSETID_TUNER) return E_PROP_SET_UNSUPPORTED;
    return SetTunerProperty(*device_, id, data, dataLength);
  }

  HRESULT GetRequest(REFGUID set, DWORD id, const void* instance, DWORD instanceLength, void* data,
                     DWORD dataLength, DWORD* returned) const {
    // Cleared first, so that a request refused below reports 0 bytes.
    if (returned) *returned = 0;
    if (!data || !returned || (!instance && instanceLength > 0)) return E_POINTER;
    if (set != PROPSETID_TUNER) return E_PROP_SET_UNSUPPORTED;
    return GetTunerProperty(*device_, id, data, dataLength, returned);
  }

  std::shared_ptr<TunerDevice> device_;
  std::shared_ptr<TunerSettings> settings_;
  // Empty until the first frequency request, and never emptied again.
  std::optional<HRESULT> lastTune_;
};

}  // namespace

ComPtr<IBaseFilter> MakeTunerFilter(std::shared_ptr<TunerDevice> device,
                                    std::shared_ptr<TunerSettings> settings) {
  return MakeObject<TunerFilter>(std::move(device), std::move(settings));
}

IPin* TunerOutputPin(IBaseFilter* tunerFilter) {
  // The pointers are borrowed: the result takes no reference and must not outlive the filter. A
  // filter without pins gives nullptr.
  std::vector<IPin*> pins;
  tunerFilter->EnumPins(&pins);
  return pins.empty() ? nullptr : pins.front();
}

}  // namespace platform
