#pragma once

#include <cstdint>

// Device volumes (IBasicAudio) in hundredths of a decibel relative to full volume.
namespace platform {

inline constexpr std::int32_t kFullVolume = 0;
inline constexpr std::int32_t kSilence = -10000;
// The range's width: a device control that is linear in decibels spans it.
inline constexpr std::int32_t kVolumeSpan = kFullVolume - kSilence;

// Whether volume is one that a device takes: put_Volume refuses any other.
constexpr bool IsDeviceVolume(std::int32_t volume) {
  return volume >= kSilence && volume <= kFullVolume;
}

}  // namespace platform
