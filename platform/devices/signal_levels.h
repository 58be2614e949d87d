#pragma once

#include <cstdint>

// The signal strengths that a tuner reports run from 0 (no station) to kTopSignalLevel, as the
// signal bar does.
inline constexpr std::int32_t kTopSignalLevel = 3;
