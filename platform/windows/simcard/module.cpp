// tvfm-simcard.dll: simulated tuner cards as DirectShow video capture devices, a COM in-process
// server. `regsvr32 tvfm-simcard.dll` registers the cards that TVFM_SIM describes (the syntax
// of the simulated cards on Linux), `regsvr32 /u` removes them.
#include <objbase.h>

#include <cstdio>

#include "platform/text/text_escape.h"
#include "platform/windows/simcard/capture_filter.h"
#include "platform/windows/simcard/cards.h"
#include "platform/windows/simcard/com_object.h"
#include "platform/windows/simcard/faults.h"

using namespace simcard;

namespace {

HMODULE module_handle;

class ClassFactory final : public ComObject<IClassFactory> {
 public:
  STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    return CreateCaptureFilter(iid, object);
  }
  STDMETHODIMP LockServer(BOOL lock) override {
    lock ? ++liveObjects : --liveObjects;
    return S_OK;
  }

 private:
  void* Find(REFIID iid) override {
    if (iid == IID_IUnknown || iid == IID_IClassFactory) return static_cast<IClassFactory*>(this);
    return nullptr;
  }
};

// COM for the registration calls, on whatever thread regsvr32 calls from.
class ComScope {
 public:
  ComScope() : hr_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ~ComScope() {
    if (SUCCEEDED(hr_)) CoUninitialize();
  }

 private:
  HRESULT hr_;
};

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    module_handle = instance;
    DisableThreadLibraryCalls(instance);
  }
  return TRUE;
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (clsid != CLSID_SimCard) return CLASS_E_CLASSNOTAVAILABLE;
  auto* factory = new ClassFactory;
  const HRESULT hr = factory->QueryInterface(iid, object);
  factory->Release();
  return hr;
}

STDAPI DllCanUnloadNow() {
  return liveObjects == 0 ? S_OK : S_FALSE;
}

STDAPI DllRegisterServer() {
  ComScope com;
  wchar_t path[MAX_PATH];
  if (!GetModuleFileNameW(module_handle, path, MAX_PATH)) return E_FAIL;
  HRESULT hr = E_INVALIDARG;
  std::string refused = FailListError();
  if (refused.empty()) refused = RegisterCards(path, &hr);
  // The message quotes TVFM_SIM and TVFM_SIMCARD_FAIL, which may hold anything.
  if (!refused.empty()) {
    std::fprintf(stderr, "tvfm-simcard: %s\n", platform::OneLine(refused).c_str());
  }
  return hr;
}

STDAPI DllUnregisterServer() {
  ComScope com;
  return UnregisterCards();
}
