/*
 * Plays the capture side of a TV card as a DirectShow filter with a video output, an analog input
 * and an audio output. CreateCaptureFilter makes a filter that does not know its card yet. Load
 * then looks the card up from the device's property bag and, if it has a tuner, creates the tuner
 * filter and links it to the analog input, so nothing is upstream before Load has run. Fails is
 * asked at chosen points and turns a call into a simulated error.
 */
#include "platform/windows/simcard/capture_filter.h"

#include <ocidl.h>

#include <cstdio>
#include <string>
#include <utility>

#include "platform/windows/simcard/card_tuner.h"
#include "platform/windows/simcard/cards.h"
#include "platform/windows/simcard/filter.h"

using platform::ComPtr;

namespace simcard {

namespace {

// The video capture pin: found by its category, with the stream configuration.
class CapturePin final : public Pin, public IKsPropertySet, public IAMStreamConfig {
 public:
  using Pin::Pin;

  // IUnknown is inherited along three paths here. Forwarding all of them to Pin gives the pin one
  // identity and one reference count, whichever interface the caller holds.
  STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
    return Pin::QueryInterface(iid, object);
  }
  STDMETHODIMP_(ULONG) AddRef() override { return Pin::AddRef(); }
  STDMETHODIMP_(ULONG) Release() override { return Pin::Release(); }

  // IKsPropertySet: the pin category.
  STDMETHODIMP Set(REFGUID, DWORD, void*, DWORD, void*, DWORD) override { return E_NOTIMPL; }
  STDMETHODIMP Get(REFGUID set, DWORD id, void*, DWORD, void* data, DWORD dataLength,
                   DWORD* returned) override {
    if (set != AMPROPSETID_Pin) return E_PROP_SET_UNSUPPORTED;
    if (id != AMPROPERTY_PIN_CATEGORY) return E_PROP_ID_UNSUPPORTED;
    if (!data) return E_POINTER;
    // A shorter buffer is refused before anything is written; a GUID takes 16 bytes.
    if (dataLength < sizeof(GUID)) return E_UNEXPECTED;
    *static_cast<GUID*>(data) = PIN_CATEGORY_CAPTURE;
    if (returned) *returned = sizeof(GUID);
    return S_OK;
  }
  STDMETHODIMP QuerySupported(REFGUID set, DWORD id, DWORD* support) override {
    if (set != AMPROPSETID_Pin) return E_PROP_SET_UNSUPPORTED;
    if (id != AMPROPERTY_PIN_CATEGORY) return E_PROP_ID_UNSUPPORTED;
    if (support) *support = KSPROPERTY_SUPPORT_GET;
    return S_OK;
  }

  // IAMStreamConfig: the one format there is.
  STDMETHODIMP SetFormat(AM_MEDIA_TYPE* type) override {
    if (!type) return E_POINTER;
    // The major type alone decides, and the proposed format is not stored: GetFormat goes on
    // returning the fixed one.
    return type->majortype == MEDIATYPE_Video ? S_OK : VFW_E_INVALIDMEDIATYPE;
  }
  STDMETHODIMP GetFormat(AM_MEDIA_TYPE** type) override {
    if (!type) return E_POINTER;
    *type = MediaType::Video().NewCopy();
    // The structure and its format block both come from CoTaskMemAlloc and belong to the caller.
    // NewCopy gives null when either allocation fails.
    return *type ? S_OK : E_OUTOFMEMORY;
  }
  STDMETHODIMP GetNumberOfCapabilities(int* count, int* size) override {
    if (!count || !size) return E_POINTER;
    *count = 0;
    *size = sizeof(VIDEO_STREAM_CONFIG_CAPS);
    return S_OK;
  }
  // GetNumberOfCapabilities reports none, so any index is past the end and the outputs stay
  // untouched.
  STDMETHODIMP GetStreamCaps(int, AM_MEDIA_TYPE**, BYTE*) override { return S_FALSE; }

 private:
  void* Find(REFIID iid) override {
    if (iid == IID_IKsPropertySet) return static_cast<IKsPropertySet*>(this);
    if (iid == IID_IAMStreamConfig) {
      // With this failure switched on, the pin looks like one that has no stream configuration.
      return Fails("IPin.QueryInterface(IAMStreamConfig)") ? nullptr
                                                           : static_cast<IAMStreamConfig*>(this);
    }
    return nullptr;
  }
};

class CaptureFilter final : public Filter<IPersistPropertyBag> {
 public:
  CaptureFilter() {
    // The order of these calls is the order in which EnumPins hands the pins over.
    AddPin<CapturePin>(L"Capture", PINDIR_OUTPUT, MediaType::Video());
    analogInput_ = AddPin(L"Analog Video In", PINDIR_INPUT, MediaType::Analog());
    AddPin(L"3", PINDIR_OUTPUT, MediaType::Audio());
  }

  // The tuner filter can outlive this one (the program holds its IAMTVTuner): it must not
  // keep pointing here.
  ~CaptureFilter() override {
    // The base class owns the pins and is destroyed after this body, so the pointer is still valid
    // here.
    analogInput_->Disconnect();
    // There is no tuner if Load never ran or failed, or if the card has none.
    if (tuner_) TunerOutputPin(tuner_.Get())->Disconnect();
  }

  STDMETHODIMP InitNew() override { return S_OK; }
  STDMETHODIMP Save(IPropertyBag*, BOOL, BOOL) override { return E_NOTIMPL; }
  // The card this filter is: a tuner card gets its tuner filter upstream, wired to the
  // analog video input.
  STDMETHODIMP Load(IPropertyBag* bag, IErrorLog*) override {
    card_ = CardOfBag(bag);
    if (!card_) return E_FAIL;
    if (card_->config.hasTuner) {
      tuner_ = MakeTunerFilter(card_);
      Pin* tunerOutput = TunerOutputPin(tuner_.Get());
      // Both ends are linked, as each pin keeps its own view of the connection; the destructor
      // undoes both.
      analogInput_->Link(tunerOutput, true);
      tunerOutput->Link(analogInput_, false);
    }
    return S_OK;
  }

 private:
  void* Find(REFIID iid) override {
    // IPersist is a base of this interface and of IBaseFilter; FindFilter answers it, through
    // IBaseFilter.
    if (iid == IID_IPersistPropertyBag) return static_cast<IPersistPropertyBag*>(this);
    return FindFilter(iid);
  }

  Pin* analogInput_;
  std::shared_ptr<sim::Card> card_;
  ComPtr<IBaseFilter> tuner_;
};

}  // namespace

HRESULT CreateCaptureFilter(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  // A failure list with a name the card does not know is refused, as a malformed TVFM_SIM is.
  if (const std::string refused = FailListError(); !refused.empty()) {
    static bool told = false;  // once a process
    if (!std::exchange(told, true)) std::fprintf(stderr, "tvfm-simcard: %s\n", refused.c_str());
    return E_INVALIDARG;
  }
  if (Fails("IClassFactory.CreateInstance")) return E_FAIL;
  // The new object starts with a reference count of 1, held by this pointer. A successful
  // QueryInterface raises it to 2, and leaving the function brings it back to the caller's 1. If
  // the interface is refused, the count falls to 0 and the filter is deleted.
  ComPtr<IBaseFilter> filter = ComPtr<IBaseFilter>::Adopt(new CaptureFilter);
  return filter->QueryInterface(iid, object);
}

}  // namespace simcard
