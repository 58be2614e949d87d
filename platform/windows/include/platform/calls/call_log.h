#pragma once

#include <cstdio>
#include <string>

#include "platform/calls/hresult.h"

// The calls go to the system's own objects, and nothing records them: there are no call
// records on Windows (tvfm-ctl refuses --trace there).
namespace platform {

struct CallRecord;

// Nothing to keep quiet: the code that keeps its own plumbing out of the records compiles as is.
struct CallLog {
  struct Quiet {
    Quiet() {}
  };
};

// A result code as a message shows it: the common ones by name, as on Linux, the others in
// hexadecimal.
inline std::string ResultName(HRESULT hr) {
  static const struct {
    HRESULT hr;
    const char* name;
  } kKnown[] = {
      {E_NOTIMPL, "E_NOTIMPL"},         {E_NOINTERFACE, "E_NOINTERFACE"},
      {E_POINTER, "E_POINTER"},         {E_FAIL, "E_FAIL"},
      {E_UNEXPECTED, "E_UNEXPECTED"},   {E_OUTOFMEMORY, "E_OUTOFMEMORY"},
      {E_INVALIDARG, "E_INVALIDARG"},   {E_ACCESSDENIED, "E_ACCESSDENIED"},
      {E_DEVICE_GONE, "E_DEVICE_GONE"},
  };
  for (const auto& known : kKnown) {
    if (known.hr == hr) return known.name;
  }
  char text[16];
  std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(hr));
  return text;
}

}  // namespace platform
