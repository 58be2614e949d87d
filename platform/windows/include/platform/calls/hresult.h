#pragma once

// On Windows the result codes are the system's own, from mingw-w64's headers as installed; the
// few that tvfm names and the system's headers lack are added here.
#include <windows.h>

namespace platform {

using ::HRESULT;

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
