#pragma once

// On Windows the objects are the system's own: these declarations give the names that tuner/
// and the programs use to the real COM types, from mingw-w64's headers as installed.
#include <objbase.h>

namespace platform {

using ::DWORD;
using ::HRESULT;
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

// tvfm's own interfaces (platform/tvfm_interfaces.h) name theirs, as on Linux.
#define TVFM_INTERFACE_ID(Interface, iid)           \
  template <>                                       \
  struct InterfaceId<Interface> {                   \
    static inline const IID& value = iid;           \
    static constexpr const char* name = #Interface; \
  }

// The calling convention of COM methods, which an interface that crosses a module's boundary
// must keep.
#define TVFM_CALL STDMETHODCALLTYPE

// The system's headers have no such HRESULT; it is the one of ERROR_INSUFFICIENT_BUFFER.
inline constexpr HRESULT E_INSUFFICIENT_BUFFER = static_cast<HRESULT>(0x8007007A);

// Nor this one, HRESULT_FROM_WIN32(ERROR_DEV_NOT_EXIST): a device that has gone.
inline constexpr HRESULT E_DEVICE_GONE = static_cast<HRESULT>(0x80070037);

constexpr bool Succeeded(HRESULT hr) {
  return hr >= 0;
}
constexpr bool Failed(HRESULT hr) {
  return hr < 0;
}

}  // namespace platform
