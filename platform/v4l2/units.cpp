/*
 * Picks the tuner's unit from its capability flags and converts units to hertz.
 */
#include "platform/v4l2/units.h"

#include <linux/videodev2.h>

namespace v4l2 {

FrequencyUnit FrequencyUnit::OfCapability(std::uint32_t capability) {
  if (capability & V4L2_TUNER_CAP_1HZ) return {16};
  if (capability & V4L2_TUNER_CAP_LOW) return {1000};
  return {1'000'000};
}

std::uint64_t FrequencyUnit::ToHz(std::uint32_t units) const {
  // Widened before multiplying: 1,600,000 units at 1000 sixteenths make 100,000,000 Hz.
  return std::uint64_t{units} * sixteenthsOfHz / 16;
}

}  // namespace v4l2
