/*
 * Plays the tuner of a simulated TV card as a DirectShow filter with one analog output pin.
 * Requests come in two ways, as IAMTVTuner calls and as property-set requests carried in raw
 * bytes, and mode changes made either way go to the same TunerDevice over the shared sim::Card.
 * Country and input settings are written straight into the card. Many methods first ask Fails by
 * the call's name and return an error when it says so. The result of the latest frequency request
 * is kept, so that a caller can ask for it afterwards.
 */
#include "platform/windows/simcard/card_tuner.h"

#include <optional>

#include "platform/graph/tvfm_interfaces.h"
#include "platform/sim/simulated_tuner.h"
#include "platform/windows/simcard/filter.h"

namespace simcard {

namespace {

// Calls the simulation does not carry out return E_NOTIMPL and leave their output arguments
// untouched.
class TunerFilter final : public Filter<IAMTVTuner, IKsPropertySet, platform::ITunerAnswer> {
 public:
  // Members are initialised in the order of their declaration, so card_ takes its copy before the
  // parameter is moved from for device_. If device_ were declared first, card_ could be copied
  // from an emptied pointer, and put_CountryCode and put_InputType would then write through null.
  explicit TunerFilter(std::shared_ptr<sim::Card> card)
      : card_(card), device_(sim::MakeSimulatedTuner(std::move(card))) {
    output_ = AddPin(L"Analog Video", PINDIR_OUTPUT, MediaType::Analog());
  }

  Pin* Output() const { return output_; }

  // IAMTuner
  STDMETHODIMP put_Channel(LONG, LONG, LONG) override { return E_NOTIMPL; }
  STDMETHODIMP get_Channel(LONG*, LONG*, LONG*) override { return E_NOTIMPL; }
  STDMETHODIMP ChannelMinMax(LONG*, LONG*) override { return E_NOTIMPL; }
  STDMETHODIMP put_CountryCode(LONG country) override {
    // Zero and negative codes are refused before the card is written, so it keeps its earlier
    // country.
    if (Fails("IAMTVTuner.put_CountryCode") || country <= 0) return E_INVALIDARG;
    card_->tuner.countryCode = country;
    return S_OK;
  }
  STDMETHODIMP get_CountryCode(LONG*) override { return E_NOTIMPL; }
  STDMETHODIMP put_TuningSpace(LONG) override { return E_NOTIMPL; }
  STDMETHODIMP get_TuningSpace(LONG*) override { return E_NOTIMPL; }
  STDMETHODIMP Logon(HANDLE) override { return E_NOTIMPL; }
  STDMETHODIMP Logout() override { return E_NOTIMPL; }
  STDMETHODIMP SignalPresent(LONG*) override { return E_NOTIMPL; }
  STDMETHODIMP put_Mode(AMTunerModeType mode) override {
    if (Fails("IAMTVTuner.put_Mode")) return E_FAIL;
    // The mode is compared as a single value, although the constants are flags: TV and FM radio
    // combined, as GetAvailableModes reports them, is refused with E_INVALIDARG.
    if (mode == AMTUNER_MODE_TV) return device_->SetMode(KSPROPERTY_TUNER_MODE_TV);
    if (mode == AMTUNER_MODE_FM_RADIO) return device_->SetMode(KSPROPERTY_TUNER_MODE_FM_RADIO);
    return E_INVALIDARG;
  }
  STDMETHODIMP get_Mode(AMTunerModeType* mode) override {
    // Whatever the device's mode is, if it is not FM radio it reads as TV.
    if (!mode) return E_POINTER;
    *mode =
        device_->Mode() == KSPROPERTY_TUNER_MODE_FM_RADIO ? AMTUNER_MODE_FM_RADIO : AMTUNER_MODE_TV;
    return S_OK;
  }
  STDMETHODIMP GetAvailableModes(LONG* modes) override {
    if (!modes) return E_POINTER;
    *modes = AMTUNER_MODE_TV | AMTUNER_MODE_FM_RADIO;
    return S_OK;
  }
  STDMETHODIMP RegisterNotificationCallBack(IAMTunerNotification*, LONG) override {
    return E_NOTIMPL;
  }
  STDMETHODIMP UnRegisterNotificationCallBack(IAMTunerNotification*) override { return E_NOTIMPL; }

  // IAMTVTuner
  STDMETHODIMP get_AvailableTVFormats(LONG*) override { return E_NOTIMPL; }
  STDMETHODIMP get_TVFormat(LONG*) override { return E_NOTIMPL; }
  STDMETHODIMP AutoTune(LONG, LONG*) override { return E_NOTIMPL; }
  STDMETHODIMP StoreAutoTune() override { return E_NOTIMPL; }
  STDMETHODIMP get_NumInputConnections(LONG* number) override {
    if (!number) return E_POINTER;
    *number = 1;
    return S_OK;
  }
  STDMETHODIMP put_InputType(LONG index, TunerInputType type) override {
    if (Fails("IAMTVTuner.put_InputType")) return E_FAIL;
    // Both arguments are checked before either field is written, so a refused call leaves the
    // card's input as it was.
    if (index < 0 || (type != TunerInputCable && type != TunerInputAntenna)) return E_INVALIDARG;
    card_->tuner.inputIndex = index;
    card_->tuner.inputType = type;
    return S_OK;
  }
  STDMETHODIMP get_InputType(LONG, TunerInputType*) override { return E_NOTIMPL; }
  STDMETHODIMP put_ConnectInput(LONG) override { return E_NOTIMPL; }
  STDMETHODIMP get_ConnectInput(LONG*) override { return E_NOTIMPL; }
  STDMETHODIMP get_VideoFrequency(LONG*) override { return E_NOTIMPL; }
  STDMETHODIMP get_AudioFrequency(LONG*) override { return E_NOTIMPL; }

  // IKsPropertySet: the tuner property set, answered from the request bytes.
  STDMETHODIMP Set(REFGUID set, DWORD id, void* instance, DWORD instanceLength, void* data,
                   DWORD dataLength) override {
    // SetRequest has several early returns; wrapping it here lets one line record the outcome of a
    // frequency request, whichever check ended it. Requests with another id or property set leave
    // the recorded result alone.
    const HRESULT hr = SetRequest(set, id, instance, instanceLength, data, dataLength);
    if (id == KSPROPERTY_TUNER_FREQUENCY && set == PROPSETID_TUNER) lastTune_ = hr;
    return hr;
  }
  STDMETHODIMP Get(REFGUID set, DWORD id, void* instance, DWORD instanceLength, void* data,
                   DWORD dataLength, DWORD* returned) override {
    // Zeroed before the first check, so a caller that passes a count sees no bytes returned when
    // the request fails early.
    if (returned) *returned = 0;
    if (Fails("IKsPropertySet.Get")) return E_FAIL;
    // A null instance is accepted as long as its length is 0. The instance bytes are not passed
    // on: the device is given the id and the data.
    if (!data || !returned || (!instance && instanceLength > 0)) return E_POINTER;
    if (set != PROPSETID_TUNER) return E_PROP_SET_UNSUPPORTED;
    // A separate variable is needed because DWORD is unsigned long on Windows, and its address
    // does not convert to a std::uint32_t pointer.
    std::uint32_t written = 0;
    const HRESULT hr = platform::GetTunerProperty(*device_, id, data, dataLength, &written);
    *returned = written;
    return hr;
  }
  STDMETHODIMP QuerySupported(REFGUID set, DWORD id, DWORD* support) override {
    if (!support) return E_POINTER;
    if (set != PROPSETID_TUNER) return E_PROP_SET_UNSUPPORTED;
    // Mode and frequency can be set but not read, and status the reverse; this must stay in step
    // with what the property functions accept.
    if (id == KSPROPERTY_TUNER_MODE || id == KSPROPERTY_TUNER_FREQUENCY) {
      *support = KSPROPERTY_SUPPORT_SET;
    } else if (id == KSPROPERTY_TUNER_STATUS) {
      *support = KSPROPERTY_SUPPORT_GET;
    } else {
      return E_PROP_ID_UNSUPPORTED;
    }
    return S_OK;
  }

  // ITunerAnswer: what the latest frequency request brought back.
  STDMETHODIMP GetLastTuneResult(HRESULT* result) override {
    if (!result) return E_POINTER;
    // S_FALSE means that no frequency has been requested yet; the output is then left unwritten.
    // S_OK speaks for this query alone: the tune itself may have failed, and its code is in
    // *result.
    if (!lastTune_) return S_FALSE;
    *result = *lastTune_;
    return S_OK;
  }
  STDMETHODIMP GetTunedFrequency(ULONG* hz) override {
    if (!hz) return E_POINTER;
    if (Fails("ITunerAnswer.GetTunedFrequency")) return E_FAIL;
    std::uint32_t read = 0;
    const HRESULT hr = device_->ReadFrequency(&read);
    // The caller's value changes only on S_OK, so another result, even a success code such as
    // S_FALSE, leaves it as it was.
    if (hr == S_OK) *hz = read;
    return hr;
  }

 private:
  HRESULT SetRequest(REFGUID set, DWORD id, void* instance, DWORD instanceLength, void* data,
                     DWORD dataLength) {
    if (Fails("IKsPropertySet.Set")) return E_FAIL;
    if (!data || (!instance && instanceLength > 0)) return E_POINTER;
    if (set != PROPSETID_TUNER) return E_PROP_SET_UNSUPPORTED;
    // The set and id are known by now, so this failure hits frequency requests alone, while the
    // check at the top stops requests of all kinds.
    if (id == KSPROPERTY_TUNER_FREQUENCY && Fails("IKsPropertySet.Set(TUNER_FREQUENCY)")) {
      return E_FAIL;
    }
    return platform::SetTunerProperty(*device_, id, data, dataLength);
  }

  // Each interface is a base with its own place in the object, so the cast to it must come before
  // the conversion to void*; returning plain this could give the caller the wrong method table.
  // IAMTVTuner derives from IAMTuner, so one pointer answers for both. What is not matched here
  // goes to FindFilter.
  void* Find(REFIID iid) override {
    if (iid == IID_IAMTVTuner || iid == IID_IAMTuner) {
      return Fails("IBaseFilter.QueryInterface(IAMTVTuner)") ? nullptr
                                                             : static_cast<IAMTVTuner*>(this);
    }
    if (iid == IID_IKsPropertySet) {
      return Fails("IAMTVTuner.QueryInterface(IKsPropertySet)")
                 ? nullptr
                 : static_cast<IKsPropertySet*>(this);
    }
    if (iid == platform::IID_ITunerAnswer) return static_cast<platform::ITunerAnswer*>(this);
    return FindFilter(iid);
  }

  std::shared_ptr<sim::Card> card_;
  std::shared_ptr<platform::TunerDevice> device_;
  Pin* output_;
  // Empty until the first frequency request, then the code of the latest one, failures included.
  std::optional<HRESULT> lastTune_;
};

}  // namespace

platform::ComPtr<IBaseFilter> MakeTunerFilter(std::shared_ptr<sim::Card> card) {
  return platform::ComPtr<IBaseFilter>::Adopt(new TunerFilter(std::move(card)));
}

// The cast is unchecked: the filter must be one that MakeTunerFilter made.
Pin* TunerOutputPin(IBaseFilter* tuner) {
  return static_cast<TunerFilter*>(tuner)->Output();
}

}  // namespace simcard
