#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/com/object.h"
#include "platform/graph/dshow.h"
#include "platform/text/utf.h"

// The pin that every platform filter uses: identity, media type and the connection to a pin of
// another filter.
namespace platform {

inline constexpr HRESULT VFW_E_NOT_CONNECTED = Code(0x80040209);
inline constexpr HRESULT VFW_E_TYPE_NOT_ACCEPTED = Code(0x8004022A);

// The filter that owns a set of pins. The filter clears it when it goes, so a pin that someone
// still holds answers QueryFilter with an error instead of a dangling pointer.
using PinOwner = std::shared_ptr<IBaseFilter*>;

struct PinInfo {
  std::u16string id;
  PIN_DIRECTION direction = PINDIR_INPUT;
  GUID majorType = GUID_NULL;  // input pins: the only type they accept
  GUID category = GUID_NULL;
};

// An output pin holds a reference to the input pin it feeds; the input pin points back
// without one, so a connection never keeps its two filters alive. Breaking a connection from
// either end breaks both ends.
template <typename... Extra>
class Pin : public ComObject<IPin, Extra...> {
 public:
  HRESULT QueryDirection(PIN_DIRECTION* direction) override {
    if (!direction) return E_POINTER;
    *direction = info_.direction;
    return S_OK;
  }
  HRESULT QueryId(std::u16string* id) override {
    if (!id) return E_POINTER;
    *id = info_.id;
    return S_OK;
  }
  HRESULT QueryFilter(IBaseFilter** filter) override {
    if (!filter) return E_POINTER;
    *filter = *owner_;
    if (!*filter) return E_UNEXPECTED;
    (*filter)->AddRef();
    return S_OK;
  }
  HRESULT QueryMajorType(GUID* type) override {
    if (!type) return E_POINTER;
    *type = info_.majorType;
    return S_OK;
  }
  HRESULT QueryCategory(GUID* category) override {
    if (!category) return E_POINTER;
    *category = info_.category;
    return S_OK;
  }
  HRESULT ConnectedTo(IPin** other) override {
    if (!other) return E_POINTER;
    *other = Peer();
    if (!*other) return VFW_E_NOT_CONNECTED;
    (*other)->AddRef();
    return S_OK;
  }

  HRESULT Connect(IPin* receiver) override {
    return Traced(
        "IPin", "Connect", [&] { return Utf8FromUtf16(info_.id); },
        [&] {
          if (!receiver) return E_POINTER;
          if (info_.direction != PINDIR_OUTPUT) return E_UNEXPECTED;
          if (Peer()) return VFW_E_ALREADY_CONNECTED;
          const HRESULT hr = receiver->ReceiveConnection(this);
          if (Succeeded(hr)) peer_ = ComPtr<IPin>(receiver);
          return hr;
        });
  }
  HRESULT ReceiveConnection(IPin* connector) override {
    if (!connector) return E_POINTER;
    if (info_.direction != PINDIR_INPUT) return E_UNEXPECTED;
    if (connector_) return VFW_E_ALREADY_CONNECTED;
    GUID offered = GUID_NULL;
    if (Failed(connector->QueryMajorType(&offered)) || offered != info_.majorType) {
      return VFW_E_TYPE_NOT_ACCEPTED;
    }
    connector_ = connector;
    return S_OK;
  }
  HRESULT Disconnect() override {
    if (ComPtr<IPin> receiver = std::move(peer_)) {
      receiver->Disconnect();
      return S_OK;
    }
    if (IPin* connector = std::exchange(connector_, nullptr)) {
      connector->Disconnect();  // may release this pin: touch no member after it
      return S_OK;
    }
    return S_FALSE;
  }

 protected:
  Pin(PinOwner owner, PinInfo info) : owner_(std::move(owner)), info_(std::move(info)) {}
  ~Pin() override {
    if (ComPtr<IPin> receiver = std::move(peer_)) {
      CallLog::Quiet quiet;
      receiver->Disconnect();
    }
  }

  IPin* Peer() const { return peer_ ? peer_.Get() : connector_; }

 private:
  PinOwner owner_;
  PinInfo info_;
  ComPtr<IPin> peer_;          // output pins: the input pin this one feeds
  IPin* connector_ = nullptr;  // input pins: the output pin that feeds this one, not owned
};

// A pin that offers nothing beyond IPin.
class PlainPin final : public Pin<> {
 public:
  PlainPin(PinOwner owner, PinInfo info) : Pin(std::move(owner), std::move(info)) {}
};

}  // namespace platform
