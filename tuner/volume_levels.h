#pragma once

#include <array>
#include <cstdint>

#include "platform/graph/volume.h"

// The volume levels run from 0 (silence) to kTopVolumeLevel, as the volume slider does.
inline constexpr std::int32_t kTopVolumeLevel = 16;

// The device volume of each level, in hundredths of a decibel relative to full volume.
// clang-format off
inline constexpr std::array<std::int32_t, kTopVolumeLevel + 1> VolumeLevels = {
    platform::kSilence, -9000, -7500, -6500, -5500, -4500, -4000, -3000, -2000,
    -1000, -750, -500, -250, -125, -100, -50, platform::kFullVolume};
// clang-format on
