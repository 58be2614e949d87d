#pragma once

#include <string>
#include <vector>

namespace platform {

// The system's enumerator lists every device it has: none is ever left out with a reason.
inline const std::vector<std::string>& UnlistedDevices() {
  static const std::vector<std::string> none;
  return none;
}

}  // namespace platform
