/*
 * Presents one backend device as a COM moniker by forwarding calls to the functions and data in
 * its MonikerDevice. BindToStorage gives a property bag that reads the friendly name, BindToObject
 * lets the backend make the capture filter, and the remaining interfaces reach the bound device
 * through the backend's functions. The description is constant and shared by pointer between
 * moniker and bag. A caller has to obtain the optional interfaces through QueryInterface, because
 * that is where the presence of the function behind them is checked.
 */
#include "platform/devices/device_moniker.h"

#include <memory>

#include "platform/calls/call_record.h"
#include "platform/com/object.h"
#include "platform/text/utf.h"

namespace platform {

namespace {

class PropertyBag final : public ComObject<IPropertyBag> {
 public:
  explicit PropertyBag(std::shared_ptr<const MonikerDevice> device) : device_(std::move(device)) {}

  HRESULT Read(LPCWSTR name, VARIANT* value, IErrorLog*) override {
    // A null name becomes an empty string here, because the argument text for the log needs a
    // valid string even when the body rejects the call.
    const std::u16string property = name ? name : u"";
    return Traced(
        "IPropertyBag", "Read", [&] { return Utf8FromUtf16(property); },
        [&] {
          if (!name || !value) return E_POINTER;
          // An unknown property and a device without a friendly name give the same result, and
          // value stays untouched.
          if (property != u"FriendlyName" || !device_->friendlyName) return E_INVALIDARG;
          value->vt = VT_BSTR;
          value->bstrVal = *device_->friendlyName;
          return S_OK;
        });
  }

 private:
  // Shared, so the bag stays readable after the moniker that made it is released.
  std::shared_ptr<const MonikerDevice> device_;
};

class DeviceMoniker final : public ComObject<IMoniker, IDeviceDetails>,
                            public IDeviceError,
                            public IKeepPlaying,
                            public ICardSound,
                            public IRdsReceiver,
                            public IReceptionFlags {
 public:
  explicit DeviceMoniker(MonikerDevice device)
      : device_(std::make_shared<const MonikerDevice>(std::move(device))) {}

  // The interfaces listed beside ComObject bring IUnknown methods of their own. These three
  // overrides serve them all, so a reference taken through any interface counts in the one counter
  // that ComObject keeps.
  HRESULT QueryInterface(REFIID iid, void** object) override {
    return ComObject::QueryInterface(iid, object);
  }
  ULONG AddRef() override { return ComObject::AddRef(); }
  ULONG Release() override { return ComObject::Release(); }

  HRESULT BindToStorage(IBindCtx*, IMoniker*, REFIID iid, void** object) override {
    return Traced(
        "IMoniker", "BindToStorage", [&] { return NameOf(iid); },
        [&] {
          if (!object) return E_POINTER;
          *object = nullptr;
          if (!device_->bagOpens) return STG_E_ACCESSDENIED;
          // The bag starts with one reference, held by this local. A successful query adds a
          // second for the caller, and leaving the scope drops the first. If the bag lacks the
          // interface, that release destroys it and *object stays nullptr.
          auto bag = MakeObject<PropertyBag>(device_);
          CallLog::Quiet quiet;
          return bag->QueryInterface(iid, object);
        });
  }

  HRESULT BindToObject(IBindCtx*, IMoniker*, REFIID iid, void** object) override {
    return Traced(
        "IMoniker", "BindToObject", [&] { return NameOf(iid); },
        [&] {
          if (!object) return E_POINTER;
          *object = nullptr;
          return device_->bindCaptureFilter(iid, object);
        });
  }

  HRESULT GetDetails(DeviceDetails* details) override {
    if (!details) return E_POINTER;
    *details = device_->details;
    return S_OK;
  }

  HRESULT TakeLastError(std::string* text) override {
    if (!text) return E_POINTER;
    *text = device_->failures->Take();
    // Taking the text clears it, so a second call with no new failure in between returns S_FALSE
    // and an empty string.
    return text->empty() ? S_FALSE : S_OK;
  }
  HRESULT GetFailureCount(ULONG* count) override {
    if (!count) return E_POINTER;
    *count = device_->failures->Count();
    return S_OK;
  }
  HRESULT CheckPresent() override {
    const auto& check = device_->failures->checkPresent;
    return check ? check() : S_OK;
  }

  HRESULT KeepPlayingAfterRelease() override { return device_->keepPlaying(); }

  HRESULT GetSoundFormat(SoundFormat* format) override {
    return Traced("ICardSound", "GetSoundFormat", "", [&] {
      if (!format) return E_POINTER;
      *format = {};
      return device_->soundFormat(format);
    });
  }
  HRESULT SetSoundSink(ISoundSink* sink) override {
    // CastOther offers ICardSound on soundFormat alone, so a device that sets soundFormat has to
    // set soundSink with it.
    return Traced(
        "ICardSound", "SetSoundSink", [sink] { return sink ? "sink" : "nullptr"; },
        [&] { return device_->soundSink(sink); });
  }

  // A read of the receiver: traced, and a fault that the log injects is the device's failure
  // as a failed read is.
  HRESULT ReadRds(RdsReport* report) override {
    // Stays false when Traced returns without running the body, which tells an injected fault from
    // a result of the body itself.
    bool ran = false;
    const HRESULT hr = Traced("IRdsReceiver", "ReadRds", "", [&] {
      ran = true;
      if (!report) return E_POINTER;
      return device_->readRds(report);
    });
    // Only the injected fault is noted here: it raises the failure count by one. A failure
    // returned by the body, a null report included, is passed on without a note from this method.
    if (!ran && Failed(hr) && device_->failures) {
      device_->failures->Note(std::string("IRdsReceiver.ReadRds: ") + ResultName(hr));
    }
    return hr;
  }

  HRESULT GetReceptionFlags(ReceptionFlags* flags) override {
    if (!flags) return E_POINTER;
    return device_->receptionFlags(flags);
  }

 protected:
  // Reached when no listed base of ComObject matched. An interface whose function is empty gets
  // nullptr, so the query ends in E_NOINTERFACE and the methods can call their functions
  // unchecked. The casts matter: each base sits at its own address in the object, and a void
  // pointer to the wrong one would call through the wrong table.
  void* CastOther(REFIID iid) override {
    if (iid == IID_IDeviceError && device_->failures) return static_cast<IDeviceError*>(this);
    if (iid == IID_IKeepPlaying && device_->keepPlaying) return static_cast<IKeepPlaying*>(this);
    if (iid == IID_ICardSound && device_->soundFormat) return static_cast<ICardSound*>(this);
    if (iid == IID_IRdsReceiver && device_->readRds) return static_cast<IRdsReceiver*>(this);
    if (iid == IID_IReceptionFlags && device_->receptionFlags) {
      return static_cast<IReceptionFlags*>(this);
    }
    return nullptr;
  }

 private:
  std::shared_ptr<const MonikerDevice> device_;
};

}  // namespace

ComPtr<IMoniker> MakeDeviceMoniker(MonikerDevice device) {
  return MakeObject<DeviceMoniker>(std::move(device));
}

}  // namespace platform
