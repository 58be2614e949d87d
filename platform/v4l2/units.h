#pragma once

#include <cstdint>

// Frequencies as the tuner counts them, and its signal on tvfm's scale.
namespace v4l2 {

// Hertz per tuner unit, from the tuner's capability flags: 62.5 Hz with V4L2_TUNER_CAP_LOW,
// 1 Hz with V4L2_TUNER_CAP_1HZ, else 62.5 kHz. Kept as a fraction of sixteenths of a hertz.
struct FrequencyUnit {
  std::uint32_t sixteenthsOfHz;  // 1000, 16 or 1,000,000

  static FrequencyUnit OfCapability(std::uint32_t capability);

  // To the nearest unit; values beyond 32 bits saturate.
  std::uint32_t FromHz(std::uint32_t hz) const;
  std::uint64_t ToHz(std::uint32_t units) const;
};

// The driver's signal 0-65535 on the 0-3 scale: 0 stays 0, any other signal is at least 1,
// and 65535 is 3. Values outside the driver's range are clamped first.
std::int32_t SignalLevel(std::int32_t signal);

}  // namespace v4l2
