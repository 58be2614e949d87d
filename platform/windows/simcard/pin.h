#pragma once

#include <dshow.h>

#include <string>

#include "platform/com/com_ptr.h"
#include "platform/windows/simcard/media_type.h"

namespace simcard {

// A pin of one of the card's filters. It lives as long as its filter, whose references it
// counts. An output pin connects to a pin of the system's (a renderer) by the usual
// negotiation; the tuner's output and the capture filter's analog input are linked when the
// capture filter is made.
class Pin : public IPin {
 public:
  Pin(IBaseFilter* filter, const wchar_t* id, PIN_DIRECTION direction, MediaType type);
  virtual ~Pin();

  // The internal link; `counted` holds a reference to the other pin (and so its filter).
  void Link(IPin* other, bool counted);

  STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
  STDMETHODIMP_(ULONG) AddRef() override { return filter_->AddRef(); }
  STDMETHODIMP_(ULONG) Release() override { return filter_->Release(); }

  STDMETHODIMP Connect(IPin* receiver, const AM_MEDIA_TYPE* type) override;
  STDMETHODIMP ReceiveConnection(IPin* connector, const AM_MEDIA_TYPE* type) override;
  STDMETHODIMP Disconnect() override;
  STDMETHODIMP ConnectedTo(IPin** other) override;
  STDMETHODIMP ConnectionMediaType(AM_MEDIA_TYPE* type) override;
  STDMETHODIMP QueryPinInfo(PIN_INFO* info) override;
  STDMETHODIMP QueryDirection(PIN_DIRECTION* direction) override;
  STDMETHODIMP QueryId(LPWSTR* id) override;
  STDMETHODIMP QueryAccept(const AM_MEDIA_TYPE* type) override;
  STDMETHODIMP EnumMediaTypes(IEnumMediaTypes** types) override;
  STDMETHODIMP QueryInternalConnections(IPin**, ULONG*) override { return E_NOTIMPL; }
  STDMETHODIMP EndOfStream() override { return S_OK; }
  STDMETHODIMP BeginFlush() override { return S_OK; }
  STDMETHODIMP EndFlush() override { return S_OK; }
  STDMETHODIMP NewSegment(REFERENCE_TIME, REFERENCE_TIME, double) override { return S_OK; }

 protected:
  // Further interfaces of the pin, or nullptr.
  virtual void* Find(REFIID) { return nullptr; }

 private:
  HRESULT DecideAllocator(IPin* receiver);

  IBaseFilter* filter_;
  std::wstring id_;
  PIN_DIRECTION direction_;
  MediaType type_;
  platform::ComPtr<IPin> connected_;
  IPin* uncounted_ = nullptr;
};

// An enumerator over borrowed pins.
HRESULT MakePinEnum(IPin* const* pins, ULONG count, IEnumPins** pinEnum);

}  // namespace simcard
