/*
 * Turns a call record into one line of text for logs and traces. Text picks between two readings
 * of the same result field: an HRESULT for a call with an interface, an errno for one without.
 */
#include "platform/calls/call_record.h"

#include <cstdio>
#include <cstring>
#include <utility>

namespace platform {

std::string ResultName(HRESULT hr) {
  static const std::pair<HRESULT, const char*> kKnown[] = {
      {S_OK, "S_OK"},
      {S_FALSE, "S_FALSE"},
      {E_NOTIMPL, "E_NOTIMPL"},
      {E_NOINTERFACE, "E_NOINTERFACE"},
      {E_POINTER, "E_POINTER"},
      {E_FAIL, "E_FAIL"},
      {E_UNEXPECTED, "E_UNEXPECTED"},
      {E_OUTOFMEMORY, "E_OUTOFMEMORY"},
      {E_INVALIDARG, "E_INVALIDARG"},
      {E_ACCESSDENIED, "E_ACCESSDENIED"},
      {CLASS_E_NOAGGREGATION, "CLASS_E_NOAGGREGATION"},
      {REGDB_E_CLASSNOTREG, "REGDB_E_CLASSNOTREG"},
      {CO_E_NOTINITIALIZED, "CO_E_NOTINITIALIZED"},
      {STG_E_ACCESSDENIED, "STG_E_ACCESSDENIED"},
      {E_INSUFFICIENT_BUFFER, "E_INSUFFICIENT_BUFFER"},
      {E_PROP_ID_UNSUPPORTED, "E_PROP_ID_UNSUPPORTED"},
      {E_PROP_SET_UNSUPPORTED, "E_PROP_SET_UNSUPPORTED"},
      {VFW_E_NOT_FOUND, "VFW_E_NOT_FOUND"},
      {VFW_E_ALREADY_CONNECTED, "VFW_E_ALREADY_CONNECTED"},
      {VFW_E_NOT_IN_GRAPH, "VFW_E_NOT_IN_GRAPH"},
      {VFW_E_DUPLICATE_NAME, "VFW_E_DUPLICATE_NAME"},
      {VFW_E_CANNOT_RENDER, "VFW_E_CANNOT_RENDER"},
      {VFW_E_NO_AUDIO_HARDWARE, "VFW_E_NO_AUDIO_HARDWARE"},
      {E_DEVICE_GONE, "E_DEVICE_GONE"},
      {E_FILE_NOT_FOUND, "E_FILE_NOT_FOUND"},
      {E_NOT_SUPPORTED, "E_NOT_SUPPORTED"},
      {E_BUSY, "E_BUSY"},
      {E_TIMEOUT, "E_TIMEOUT"},
  };
  for (const auto& [code, name] : kKnown) {
    // A linear search, in which the first entry with the code wins.
    if (code == hr) return name;
  }
  char text[16];
  // The cast shows a negative code as its bit pattern, so an unlisted failure prints as "0x8" and
  // seven more digits.
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(hr));
  return text;
}

namespace {

// "EBUSY"; "0" for success. Kernel requests are made only on Linux.
std::string ErrnoName(int error) {
  if (error == 0) return "0";
#ifdef __GLIBC__
  // glibc returns null for a number it does not know, which then falls through to the decimal
  // text.
  if (const char* name = strerrorname_np(error)) return name;
#endif
  return std::to_string(error);
}

}  // namespace

std::string CallRecord::Text() const {
  // The empty interface decides the reading: on Linux a result of 16 gives "EBUSY" here, where
  // ResultName would give "0x00000010".
  if (interface.empty()) return method + "(" + args + ") -> " + ErrnoName(result);
  return interface + "." + method + "(" + args + ") -> " + ResultName(result);
}

}  // namespace platform
