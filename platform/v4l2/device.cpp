#include "platform/v4l2/device.h"

#include <algorithm>
#include <cstdlib>

namespace v4l2 {

std::chrono::milliseconds SettleTimeFromEnvironment() {
  const char* text = std::getenv("TVFM_V4L2_SETTLE_MS");
  if (!text) return std::chrono::milliseconds(0);
  const long ms = std::strtol(text, nullptr, 10);
  return std::chrono::milliseconds(std::clamp(ms, 0L, 500L));
}

}  // namespace v4l2
