/*
 * Creates objects by class id from one table of factories that starts with the built-in classes. A
 * thread must have called CoInitialize before CoCreateInstance will search the table, which
 * RegisterClass extends.
 */
#include "platform/com/com.h"

#include <utility>
#include <vector>

#include "platform/calls/call_log.h"
#include "platform/com/builtin_classes.h"
#include "platform/com/guids.h"

namespace platform {

namespace {

thread_local int com_initializations = 0;

std::vector<std::pair<CLSID, ClassFactory>>& Classes() {
  static std::vector<std::pair<CLSID, ClassFactory>> classes = {
      {CLSID_SystemDeviceEnum, CreateSystemDeviceEnum},
      {CLSID_FilterGraph, CreateFilterGraph},
      {CLSID_CaptureGraphBuilder2, CreateCaptureGraphBuilder},
  };
  return classes;
}

}  // namespace

HRESULT CoInitialize(void*) {
  // Tests the count before raising it, so nested calls give S_FALSE and each needs its own
  // CoUninitialize.
  return com_initializations++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize() {
  if (com_initializations > 0) --com_initializations;
}

bool IsComInitialized() {
  return com_initializations > 0;
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid,
                         void** object) {
  return Traced(
      "COM", "CoCreateInstance", [&] { return NameOf(clsid) + ", " + NameOf(iid); },
      [&] {
        // Comes first because the pointer is then written through; the refusals below leave it
        // null.
        if (!object) return E_POINTER;
        *object = nullptr;
        if (!IsComInitialized()) return CO_E_NOTINITIALIZED;
        if (outer) return CLASS_E_NOAGGREGATION;
        if ((context & CLSCTX_INPROC_SERVER) == 0) return REGDB_E_CLASSNOTREG;
        for (const auto& [registered, factory] : Classes()) {
          if (registered == clsid) return factory(iid, object);
        }
        return REGDB_E_CLASSNOTREG;
      });
}

void RegisterClass(REFCLSID clsid, ClassFactory factory) {
  for (auto& [registered, existing] : Classes()) {
    if (registered == clsid) {
      // Replaced in place, so a class id keeps one entry and even a built-in class can be
      // overridden.
      existing = std::move(factory);
      return;
    }
  }
  Classes().emplace_back(clsid, std::move(factory));
}

}  // namespace platform
