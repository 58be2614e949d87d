#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/calls/hresult.h"

namespace platform {

// One platform call as the caller made it. A request that a backend made of the kernel on
// the call's behalf (an ioctl) has no interface: its method is the request's name
// ("VIDIOC_S_FREQUENCY") and its result the errno, 0 for success.
struct CallRecord {
  std::string interface;           // "IGraphBuilder"
  std::string method;              // "AddFilter"
  std::string args;                // the arguments that matter, as text
  std::vector<std::uint8_t> data;  // bytes passed, where they matter (property requests)
  HRESULT result = S_OK;
  int depth = 0;  // 0: called by tvfm itself; 1 and more: by the platform on its behalf

  bool Is(const std::string& iface, const std::string& name) const {
    return interface == iface && method == name;
  }
  // "IGraphBuilder.AddFilter(Capture Filter) -> S_OK", "VIDIOC_S_CTRL(AUDIO_MUTE=1) -> EBUSY"
  std::string Text() const;
};

// Result codes by their published names where known, else "0x80004005".
std::string ResultName(HRESULT hr);

}  // namespace platform
