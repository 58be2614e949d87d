#pragma once

#include <string>
#include <vector>

namespace platform {

struct UnlistedDevice {
  std::string device;
  std::string reason;
};

// The system's enumerator lists every device it has: none is ever left out with a reason.
inline const std::vector<UnlistedDevice>& UnlistedDevices() {
  static const std::vector<UnlistedDevice> none;
  return none;
}

}  // namespace platform
