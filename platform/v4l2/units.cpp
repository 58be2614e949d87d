#include "platform/v4l2/units.h"

#include <linux/videodev2.h>

#include <algorithm>
#include <limits>

namespace v4l2 {

FrequencyUnit FrequencyUnit::OfCapability(std::uint32_t capability) {
  if (capability & V4L2_TUNER_CAP_1HZ) return {16};
  if (capability & V4L2_TUNER_CAP_LOW) return {1000};
  return {1'000'000};
}

std::uint32_t FrequencyUnit::FromHz(std::uint32_t hz) const {
  const std::uint64_t units = (std::uint64_t{hz} * 16 + sixteenthsOfHz / 2) / sixteenthsOfHz;
  return static_cast<std::uint32_t>(
      std::min<std::uint64_t>(units, std::numeric_limits<std::uint32_t>::max()));
}

std::uint64_t FrequencyUnit::ToHz(std::uint32_t units) const {
  return std::uint64_t{units} * sixteenthsOfHz / 16;
}

std::int32_t SignalLevel(std::int32_t signal) {
  return std::clamp<std::int32_t>(signal, 0, 65535) / 16384;
}

}  // namespace v4l2
