#pragma once

// On Windows the objects are the system's own: these declarations give the names that tuner/
// and the programs use to the real COM types, from mingw-w64's headers as installed.
#include <objbase.h>

#include "platform/calls/hresult.h"

namespace platform {

using ::DWORD;
using ::IUnknown;
using ::LONG;
using ::LPCWSTR;
using ::ULONG;

// The system's wide strings are UTF-16 in wchar_t; TVFM_WIDE("...") is a literal of them.
using WideChar = wchar_t;
#define TVFM_WIDE(text) L"" text

// Each interface's identifier, taken from its type as the system's headers declare it.
template <typename T>
struct InterfaceId {
  static inline const IID& value = __uuidof(T);
};

// tvfm's own interfaces (platform/graph/tvfm_interfaces.h) name theirs, as on Linux.
#define TVFM_INTERFACE_ID(Interface, iid)           \
  template <>                                       \
  struct InterfaceId<Interface> {                   \
    static inline const IID& value = iid;           \
    static constexpr const char* name = #Interface; \
  }

// The calling convention of COM methods, which an interface that crosses a module's boundary
// must keep.
#define TVFM_CALL STDMETHODCALLTYPE

}  // namespace platform
