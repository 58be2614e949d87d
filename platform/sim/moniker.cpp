#include "platform/sim/moniker.h"

#include "platform/object.h"
#include "platform/utf.h"

using namespace platform;

namespace sim {

namespace {

class PropertyBag final : public ComObject<IPropertyBag> {
 public:
  explicit PropertyBag(std::shared_ptr<Card> card) : card_(std::move(card)) {}

  HRESULT Read(LPCWSTR name, VARIANT* value, IErrorLog*) override {
    const std::u16string property = name ? name : u"";
    return Traced("IPropertyBag", "Read", Utf8FromUtf16(property), [&] {
      if (!name || !value) return E_POINTER;
      if (property != u"FriendlyName" || !card_->config.friendlyName) return E_INVALIDARG;
      value->vt = VT_BSTR;
      value->bstrVal = *card_->config.friendlyName;
      return S_OK;
    });
  }

 private:
  std::shared_ptr<Card> card_;
};

class Moniker final : public ComObject<IMoniker> {
 public:
  explicit Moniker(std::shared_ptr<Card> card) : card_(std::move(card)) {}

  HRESULT BindToStorage(IBindCtx*, IMoniker*, REFIID iid, void** object) override {
    return Traced("IMoniker", "BindToStorage", NameOf(iid), [&] {
      if (!object) return E_POINTER;
      *object = nullptr;
      if (!card_->config.bagOpens) return STG_E_ACCESSDENIED;
      auto bag = MakeObject<PropertyBag>(card_);
      CallLog::Quiet quiet;
      return bag->QueryInterface(iid, object);
    });
  }

  HRESULT BindToObject(IBindCtx*, IMoniker*, REFIID iid, void** object) override {
    return Traced("IMoniker", "BindToObject", NameOf(iid), [&] {
      if (!object) return E_POINTER;
      *object = nullptr;
      return CreateCaptureFilter(card_, iid, object);
    });
  }

 private:
  std::shared_ptr<Card> card_;
};

}  // namespace

ComPtr<IMoniker> MakeMoniker(std::shared_ptr<Card> card) {
  return MakeObject<Moniker>(std::move(card));
}

}  // namespace sim
