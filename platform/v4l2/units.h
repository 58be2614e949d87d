#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// Frequencies as the tuner counts them, and its signal on tvfm's scale.
namespace v4l2 {

// Hertz per tuner unit, from the tuner's capability flags: 62.5 Hz with V4L2_TUNER_CAP_LOW,
// 1 Hz with V4L2_TUNER_CAP_1HZ, else 62.5 kHz. Kept as a fraction of sixteenths of a hertz.
struct FrequencyUnit {
  std::uint32_t sixteenthsOfHz;  // 1000, 16 or 1,000,000

  static FrequencyUnit OfCapability(std::uint32_t capability);

  // To the nearest unit; values beyond 32 bits saturate.
  std::uint32_t FromHz(std::uint32_t hz) const {
    const std::uint64_t units = (std::uint64_t{hz} * 16 + sixteenthsOfHz / 2) / sixteenthsOfHz;
    return static_cast<std::uint32_t>(
        std::min<std::uint64_t>(units, std::numeric_limits<std::uint32_t>::max()));
  }
  std::uint64_t ToHz(std::uint32_t units) const;
};

// The driver's signal 0-65535 on the 0-3 scale, by quarters: 0-16383 is 0, 16384-32767 is 1,
// 32768-49151 is 2, 49152-65535 is 3. A real receiver's noise floor is never 0 (several
// thousand on common USB sticks), so a reading under a quarter counts as no station. Values
// outside the driver's range are clamped first.
inline std::int32_t SignalLevel(std::int32_t signal) {
  return std::clamp<std::int32_t>(signal, 0, 65535) / 16384;
}

}  // namespace v4l2
