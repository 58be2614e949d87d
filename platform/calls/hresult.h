/*
 * Defines the result codes as signed 32-bit constants, with the tests for success and failure. The
 * codes are written as unsigned hex and pass through Code, so that the top bit becomes the sign
 * that Succeeded and Failed look at.
 */
#pragma once

#include <cstdint>

namespace platform {

// A result code: negative (top bit set) means failure, anything else success.
using HRESULT = std::int32_t;

constexpr bool Succeeded(HRESULT hr) {
  // S_FALSE counts as success here, so a caller that must tell it from S_OK has to compare the
  // value.
  return hr >= 0;
}
constexpr bool Failed(HRESULT hr) {
  return hr < 0;
}

// Keeps the bits and changes only the type: 0x80004005 does not fit a positive int32 and becomes
// -2147467259.
constexpr HRESULT Code(std::uint32_t bits) {
  return static_cast<HRESULT>(bits);
}

// Each code needs its own value, because ResultName reports the first entry that matches.
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = Code(0x80004001);
inline constexpr HRESULT E_NOINTERFACE = Code(0x80004002);
inline constexpr HRESULT E_POINTER = Code(0x80004003);
inline constexpr HRESULT E_FAIL = Code(0x80004005);
inline constexpr HRESULT E_UNEXPECTED = Code(0x8000FFFF);
inline constexpr HRESULT E_OUTOFMEMORY = Code(0x8007000E);
inline constexpr HRESULT E_INVALIDARG = Code(0x80070057);
inline constexpr HRESULT E_ACCESSDENIED = Code(0x80070005);
inline constexpr HRESULT CLASS_E_NOAGGREGATION = Code(0x80040110);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = Code(0x80040154);
inline constexpr HRESULT CO_E_NOTINITIALIZED = Code(0x800401F0);
inline constexpr HRESULT STG_E_ACCESSDENIED = Code(0x80030005);
inline constexpr HRESULT E_INSUFFICIENT_BUFFER = Code(0x8007007A);  // ERROR_INSUFFICIENT_BUFFER
// Win32 errors as results (HRESULT_FROM_WIN32), for the system errors of a real device.
inline constexpr HRESULT E_DEVICE_GONE = Code(0x80070037);     // ERROR_DEV_NOT_EXIST
inline constexpr HRESULT E_FILE_NOT_FOUND = Code(0x80070002);  // ERROR_FILE_NOT_FOUND
inline constexpr HRESULT E_NOT_SUPPORTED = Code(0x80070032);   // ERROR_NOT_SUPPORTED
inline constexpr HRESULT E_BUSY = Code(0x800700AA);            // ERROR_BUSY
// The low 16 bits hold the Win32 error number, here 0x5B4 or 1460; the upper half, 0x8007, marks a
// failure that comes from Win32.
inline constexpr HRESULT E_TIMEOUT = Code(0x800705B4);         // ERROR_TIMEOUT
inline constexpr HRESULT E_PROP_ID_UNSUPPORTED = Code(0x80070490);
inline constexpr HRESULT E_PROP_SET_UNSUPPORTED = Code(0x80070492);
inline constexpr HRESULT VFW_E_NOT_FOUND = Code(0x80040216);
inline constexpr HRESULT VFW_E_ALREADY_CONNECTED = Code(0x80040204);
inline constexpr HRESULT VFW_E_NOT_IN_GRAPH = Code(0x8004025F);
inline constexpr HRESULT VFW_E_DUPLICATE_NAME = Code(0x8004025C);
inline constexpr HRESULT VFW_E_CANNOT_RENDER = Code(0x80040218);
inline constexpr HRESULT VFW_E_NO_AUDIO_HARDWARE = Code(0x80040256);

}  // namespace platform
