#pragma once

#include <cstdint>

// Device volumes (IBasicAudio) in hundredths of a decibel relative to full volume.
namespace platform {

inline constexpr std::int32_t kFullVolume = 0;
inline constexpr std::int32_t kSilence = -10000;

}  // namespace platform
