#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/com/unknown.h"

// The loop's software gain.
namespace sound {

// The amplitude factor of a volume in hundredths of a decibel: 0 at -10000 (silence), else
// 10^(volume / 2000).
double GainFactor(platform::LONG volume);

// Scales count samples in place, saturating at the sample range.
void ApplyGain(std::int16_t* samples, std::size_t count, double factor);

}  // namespace sound
