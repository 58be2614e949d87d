#pragma once

#include <cstdio>
#include <string>

#include "platform/unknown.h"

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

// A result code as a message shows it, in hexadecimal.
inline std::string ResultName(HRESULT hr) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(hr));
  return text;
}

}  // namespace platform
