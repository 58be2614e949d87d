#pragma once

#include <array>
#include <cstdint>

// The device volume of each level, in hundredths of a decibel relative to full volume.
inline constexpr std::array<std::int32_t, 17> VolumeLevels = {
    -10000, -9000, -7500, -6500, -5500, -4500, -4000, -3000, -2000,
    -1000,  -750,  -500,  -250,  -125,  -100,  -50,   0};
