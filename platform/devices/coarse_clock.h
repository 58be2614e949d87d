#pragma once

#include <time.h>

#include <chrono>

namespace platform {

// The coarse monotonic clock: its few milliseconds' resolution do for asking something again
// only after a while, and it costs a fraction of the fine clock on a path that a search takes
// at every step.
inline std::chrono::milliseconds CoarseMonotonicNow() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::duration_cast<std::chrono::milliseconds>(
                                                std::chrono::nanoseconds(now.tv_nsec));
}

}  // namespace platform
