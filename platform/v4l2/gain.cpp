/*
 * Turns hundredths of a decibel into a linear factor and scales samples by it in place.
 */
#include "platform/v4l2/gain.h"

#include <algorithm>
#include <cmath>

#include "platform/graph/volume.h"

namespace v4l2 {

double GainFactor(platform::LONG volume) {
  if (volume <= platform::kSilence) return 0.0;
  // -2000 (-20 dB) gives 0.1.
  return std::pow(10.0, static_cast<double>(volume) / 2000.0);
}

void ApplyGain(std::int16_t* samples, std::size_t count, double factor) {
  if (factor == 1.0) return;
  for (std::size_t i = 0; i < count; ++i) {
    const double scaled = std::lround(samples[i] * factor);
    // Clamped before the narrowing cast: 20000 doubled becomes 32767.
    samples[i] = static_cast<std::int16_t>(std::clamp(scaled, -32768.0, 32767.0));
  }
}

}  // namespace v4l2
