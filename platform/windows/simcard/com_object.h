#pragma once

#include <objbase.h>

#include <atomic>

namespace simcard {

// The objects alive in this module, for DllCanUnloadNow.
inline std::atomic<long> liveObjects{0};

// The identifier of the card's capture filter class.
inline constexpr CLSID CLSID_SimCard{
    0x5A3C1E27, 0x8B4D, 0x4F61, {0x9D, 0x2E, 0x7C, 0x40, 0xA1, 0x6B, 0x35, 0xF8}};

// A reference-counted COM object; the class answers QueryInterface through Find.
template <typename... Interfaces>
class ComObject : public Interfaces... {
 public:
  ComObject() { ++liveObjects; }
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;

  STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = Find(iid);
    if (!*object) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++references_; }
  STDMETHODIMP_(ULONG) Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  virtual ~ComObject() { --liveObjects; }
  // This object as the interface iid, or nullptr.
  virtual void* Find(REFIID iid) = 0;

 private:
  std::atomic<ULONG> references_{1};
};

}  // namespace simcard
