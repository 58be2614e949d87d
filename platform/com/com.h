#pragma once

#include <functional>

#include "platform/com/unknown.h"

// The COM run time: per-thread initialisation and the in-process class registry.
namespace platform {

inline constexpr DWORD CLSCTX_INPROC_SERVER = 1;

// S_OK on the first call on a thread, S_FALSE when the thread is already initialised.
HRESULT CoInitialize(void* reserved);
void CoUninitialize();
bool IsComInitialized();

// Fails with CO_E_NOTINITIALIZED on a thread that is not initialised, REGDB_E_CLASSNOTREG for
// an unknown class and CLASS_E_NOAGGREGATION when an outer object is given.
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object);

// Makes a new instance of a class and queries it for iid.
using ClassFactory = std::function<HRESULT(REFIID iid, void** object)>;
void RegisterClass(REFCLSID clsid, ClassFactory factory);

}  // namespace platform
