#include "platform/v4l2/moniker.h"

#include <memory>

#include "platform/object.h"
#include "platform/utf.h"
#include "platform/v4l2/capture_filter.h"

using namespace platform;

namespace v4l2 {

namespace {

class PropertyBag final : public ComObject<IPropertyBag> {
 public:
  explicit PropertyBag(std::u16string name) : name_(std::move(name)) {}

  HRESULT Read(LPCWSTR name, VARIANT* value, IErrorLog*) override {
    const std::u16string property = name ? name : u"";
    return Traced("IPropertyBag", "Read", Utf8FromUtf16(property), [&] {
      if (!name || !value) return E_POINTER;
      if (property != u"FriendlyName") return E_INVALIDARG;
      value->vt = VT_BSTR;
      value->bstrVal = name_;
      return S_OK;
    });
  }

 private:
  std::u16string name_;
};

class Moniker final : public ComObject<IMoniker, IDeviceError> {
 public:
  Moniker(Io& io, CardInfo card) : io_(io), card_(std::move(card)) {}

  HRESULT BindToStorage(IBindCtx*, IMoniker*, REFIID iid, void** object) override {
    return Traced("IMoniker", "BindToStorage", NameOf(iid), [&] {
      if (!object) return E_POINTER;
      *object = nullptr;
      auto bag = MakeObject<PropertyBag>(Utf16FromUtf8(card_.name));
      CallLog::Quiet quiet;
      return bag->QueryInterface(iid, object);
    });
  }

  HRESULT BindToObject(IBindCtx*, IMoniker*, REFIID iid, void** object) override {
    return Traced("IMoniker", "BindToObject", NameOf(iid), [&] {
      if (!object) return E_POINTER;
      *object = nullptr;
      return CreateCaptureFilter(io_, card_, lastError_, iid, object);
    });
  }

  HRESULT TakeLastError(std::string* text) override {
    if (!text) return E_POINTER;
    *text = lastError_->Take();
    return text->empty() ? S_FALSE : S_OK;
  }

 private:
  Io& io_;
  CardInfo card_;
  std::shared_ptr<LastError> lastError_ = std::make_shared<LastError>();
};

}  // namespace

ComPtr<IMoniker> MakeMoniker(Io& io, CardInfo card) {
  return MakeObject<Moniker>(io, std::move(card));
}

}  // namespace v4l2
