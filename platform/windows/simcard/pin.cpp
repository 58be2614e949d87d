/*
 * Implements the pins of the simulated filters and the enumerators that list pins and media types.
 * A negotiated connection starts at an output pin's Connect, which offers the pin's one media type
 * to the receiver, settles an allocator with it and only then records the peer. Link records a
 * peer directly, without negotiation. The peer sits in connected_ with a reference or in
 * uncounted_ without one, so every check for a connection has to look at both.
 */
#include "platform/windows/simcard/pin.h"

#include <cstring>
#include <cwchar>
#include <vector>

#include "platform/windows/simcard/com_object.h"

using platform::ComPtr;

namespace simcard {

namespace {

class MediaTypeEnum final : public ComObject<IEnumMediaTypes> {
 public:
  MediaTypeEnum(const MediaType& type, ULONG position) : type_(type), position_(position) {}

  STDMETHODIMP Next(ULONG count, AM_MEDIA_TYPE** types, ULONG* fetched) override {
    if (!types) return E_POINTER;
    ULONG given = 0;
    // The list has a single entry: position_ 0 means it is still to come, 1 or more that it is
    // used up. Asking for 2 from the start gives 1 and returns S_FALSE.
    while (given < count && position_ == 0) {
      types[given] = type_.NewCopy();
      // A failed copy ends the loop before position_ moves, so the type can be asked for again.
      if (!types[given]) break;
      ++given;
      ++position_;
    }
    if (fetched) *fetched = given;
    return given == count ? S_OK : S_FALSE;
  }
  STDMETHODIMP Skip(ULONG count) override {
    position_ += count;
    // Skipping 1 from the start lands exactly on the end and succeeds; skipping 2 passes it and
    // returns S_FALSE.
    return position_ <= 1 ? S_OK : S_FALSE;
  }
  STDMETHODIMP Reset() override {
    position_ = 0;
    return S_OK;
  }
  STDMETHODIMP Clone(IEnumMediaTypes** copy) override {
    if (!copy) return E_POINTER;
    *copy = new MediaTypeEnum(type_, position_);
    return S_OK;
  }

 private:
  void* Find(REFIID iid) override {
    if (iid == IID_IUnknown || iid == IID_IEnumMediaTypes)
      return static_cast<IEnumMediaTypes*>(this);
    return nullptr;
  }

  MediaType type_;
  ULONG position_;
};

class PinEnum final : public ComObject<IEnumPins> {
 public:
  PinEnum(std::vector<ComPtr<IPin>> pins, ULONG position)
      : pins_(std::move(pins)), position_(position) {}

  STDMETHODIMP Next(ULONG count, IPin** pins, ULONG* fetched) override {
    if (!pins) return E_POINTER;
    ULONG given = 0;
    for (; given < count && position_ < pins_.size(); ++given, ++position_) {
      pins[given] = pins_[position_].Get();
      // The caller gets a reference of its own to release, apart from the one in pins_.
      pins[given]->AddRef();
    }
    if (fetched) *fetched = given;
    return given == count ? S_OK : S_FALSE;
  }
  STDMETHODIMP Skip(ULONG count) override {
    position_ += count;
    return position_ <= pins_.size() ? S_OK : S_FALSE;
  }
  STDMETHODIMP Reset() override {
    position_ = 0;
    return S_OK;
  }
  STDMETHODIMP Clone(IEnumPins** copy) override {
    if (!copy) return E_POINTER;
    *copy = new PinEnum(pins_, position_);
    return S_OK;
  }

 private:
  void* Find(REFIID iid) override {
    if (iid == IID_IUnknown || iid == IID_IEnumPins) return static_cast<IEnumPins*>(this);
    return nullptr;
  }

  std::vector<ComPtr<IPin>> pins_;
  ULONG position_;
};

}  // namespace

HRESULT MakePinEnum(IPin* const* pins, ULONG count, IEnumPins** pinEnum) {
  if (!pinEnum) return E_POINTER;
  std::vector<ComPtr<IPin>> held;
  for (ULONG i = 0; i < count; ++i) held.emplace_back(pins[i]);
  *pinEnum = new PinEnum(std::move(held), 0);
  return S_OK;
}

Pin::Pin(IBaseFilter* filter, const wchar_t* id, PIN_DIRECTION direction, MediaType type)
    : filter_(filter), id_(id), direction_(direction), type_(std::move(type)) {}

Pin::~Pin() = default;

// A pin passes AddRef on to its filter, so two filters whose pins counted each other would never
// be freed. One side of such a link has to be uncounted, and the pin it points to must outlive the
// link.
void Pin::Link(IPin* other, bool counted) {
  if (counted) {
    connected_ = ComPtr<IPin>(other);
  } else {
    uncounted_ = other;
  }
}

STDMETHODIMP Pin::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = (iid == IID_IUnknown || iid == IID_IPin) ? static_cast<IPin*>(this) : Find(iid);
  if (!*object) return E_NOINTERFACE;
  AddRef();
  return S_OK;
}

STDMETHODIMP Pin::Connect(IPin* receiver, const AM_MEDIA_TYPE* type) {
  if (!receiver) return E_POINTER;
  if (direction_ != PINDIR_OUTPUT) return E_UNEXPECTED;
  if (connected_ || uncounted_) return VFW_E_ALREADY_CONNECTED;
  // A null type or a GUID_NULL major type leaves the choice to this pin. Otherwise the major type
  // alone has to match, and the receiver is still offered type_, not the caller's type.
  if (type && type->majortype != GUID_NULL && type->majortype != type_.major) {
    return VFW_E_TYPE_NOT_ACCEPTED;
  }
  AM_MEDIA_TYPE offered;
  if (const HRESULT hr = type_.CopyTo(&offered); FAILED(hr)) return hr;
  HRESULT hr = receiver->ReceiveConnection(this, &offered);
  // The format block belongs to this pin whatever the receiver answered, so it is freed before the
  // result is looked at.
  CoTaskMemFree(offered.pbFormat);
  if (FAILED(hr)) return VFW_E_NO_ACCEPTABLE_TYPES;
  hr = DecideAllocator(receiver);
  if (FAILED(hr)) {
    // The receiver has already accepted by now; without this call it would stay connected to a pin
    // that has no peer.
    receiver->Disconnect();
    return hr;
  }
  connected_ = ComPtr<IPin>(receiver);
  return S_OK;
}

// The receiver's allocator where it has one, else a memory allocator of our own: some
// renderers answer VFW_E_NO_ALLOCATOR.
HRESULT Pin::DecideAllocator(IPin* receiver) {
  ComPtr<IMemInputPin> input;
  if (FAILED(receiver->QueryInterface(IID_IMemInputPin, input.PutVoid()))) return E_NOINTERFACE;
  ComPtr<IMemAllocator> allocator;
  if (FAILED(input->GetAllocator(allocator.Put()))) {
    const HRESULT hr = CoCreateInstance(CLSID_MemoryAllocator, nullptr, CLSCTX_INPROC_SERVER,
                                        IID_IMemAllocator, allocator.PutVoid());
    if (FAILED(hr)) return hr;
  }
  // One buffer of 320 * 240 * 4 = 307200 bytes, alignment 1 and no prefix, whatever media type the
  // pin carries.
  ALLOCATOR_PROPERTIES wanted{1, kVideoFrameBytes, 1, 0};
  ALLOCATOR_PROPERTIES actual{};
  if (const HRESULT hr = allocator->SetProperties(&wanted, &actual); FAILED(hr)) return hr;
  // FALSE tells the receiver that the samples are not read-only.
  return input->NotifyAllocator(allocator.Get(), FALSE);
}

STDMETHODIMP Pin::ReceiveConnection(IPin* connector, const AM_MEDIA_TYPE* type) {
  if (!connector || !type) return E_POINTER;
  if (direction_ != PINDIR_INPUT) return E_UNEXPECTED;
  if (connected_ || uncounted_) return VFW_E_ALREADY_CONNECTED;
  if (type->majortype != type_.major) return VFW_E_TYPE_NOT_ACCEPTED;
  connected_ = ComPtr<IPin>(connector);
  return S_OK;
}

STDMETHODIMP Pin::Disconnect() {
  if (!connected_ && !uncounted_) return S_FALSE;
  // Clears this side only; the other pin keeps its link until its own Disconnect is called.
  connected_ = nullptr;
  uncounted_ = nullptr;
  return S_OK;
}

STDMETHODIMP Pin::ConnectedTo(IPin** other) {
  if (!other) return E_POINTER;
  *other = connected_ ? connected_.Get() : uncounted_;
  if (!*other) return VFW_E_NOT_CONNECTED;
  (*other)->AddRef();
  return S_OK;
}

STDMETHODIMP Pin::ConnectionMediaType(AM_MEDIA_TYPE* type) {
  if (!type) return E_POINTER;
  if (!connected_ && !uncounted_) {
    // Zeroed so that a caller who frees the type in spite of the error finds no format pointer in
    // it.
    std::memset(type, 0, sizeof *type);
    return VFW_E_NOT_CONNECTED;
  }
  return type_.CopyTo(type);
}

STDMETHODIMP Pin::QueryPinInfo(PIN_INFO* info) {
  if (!info) return E_POINTER;
  info->pFilter = filter_;
  // The filter goes out in the structure with a reference that the caller releases.
  filter_->AddRef();
  info->dir = direction_;
  std::wcsncpy(info->achName, id_.c_str(), MAX_PIN_NAME - 1);
  // wcsncpy writes no terminator when the id fills the space it is given, so a long id is cut and
  // ended here.
  info->achName[MAX_PIN_NAME - 1] = L'\0';
  return S_OK;
}

STDMETHODIMP Pin::QueryDirection(PIN_DIRECTION* direction) {
  if (!direction) return E_POINTER;
  *direction = direction_;
  return S_OK;
}

STDMETHODIMP Pin::QueryId(LPWSTR* id) {
  if (!id) return E_POINTER;
  // Counts the terminator, as the memcpy below copies it along with the text.
  const std::size_t bytes = (id_.size() + 1) * sizeof(wchar_t);
  *id = static_cast<LPWSTR>(CoTaskMemAlloc(bytes));
  if (!*id) return E_OUTOFMEMORY;
  std::memcpy(*id, id_.c_str(), bytes);
  return S_OK;
}

STDMETHODIMP Pin::QueryAccept(const AM_MEDIA_TYPE* type) {
  if (!type) return E_POINTER;
  return type->majortype == type_.major ? S_OK : S_FALSE;
}

STDMETHODIMP Pin::EnumMediaTypes(IEnumMediaTypes** types) {
  if (!types) return E_POINTER;
  *types = new MediaTypeEnum(type_, 0);
  return S_OK;
}

}  // namespace simcard
