/*
 * Checks the conversions between hertz and tuner units, and from signal strength to a level, using
 * values on both sides of the rounding and range limits.
 */
#include "platform/v4l2/units.h"

#include <linux/videodev2.h>

namespace {

TEST(FrequencyUnit, FollowsTheTunerCapability) {
  struct Case {
    std::uint32_t capability;
    std::uint32_t hz;
    std::uint32_t units;
  };
  // A unit is 62.5 Hz with LOW, 62.5 kHz with neither LOW nor 1HZ; STEREO changes nothing.
  // 100'000'032 / 62.5 = 1'600'000.512 gives 1'600'001. The last row is the largest 32-bit input,
  // where doubling or rounding up in 32 bits would wrap.
  const Case cases[] = {
      {V4L2_TUNER_CAP_LOW, 104'000'000, 1'664'000},
      {V4L2_TUNER_CAP_LOW | V4L2_TUNER_CAP_STEREO, 95'000'000, 1'520'000},
      {V4L2_TUNER_CAP_1HZ, 104'000'000, 104'000'000},
      {V4L2_TUNER_CAP_1HZ | V4L2_TUNER_CAP_LOW, 87'500'001, 87'500'001},  // 1 Hz wins
      {0, 104'000'000, 1664},
      {V4L2_TUNER_CAP_STEREO, 100'031'249, 1600},  // to the nearest unit, halves up
      {V4L2_TUNER_CAP_STEREO, 100'031'250, 1601},
      {V4L2_TUNER_CAP_LOW, 100'000'031, 1'600'000},
      {V4L2_TUNER_CAP_LOW, 100'000'032, 1'600'001},
      {V4L2_TUNER_CAP_LOW, 0xFFFF'FFFF, 68'719'477},
  };
  for (const Case& c : cases) {
    const auto unit = v4l2::FrequencyUnit::OfCapability(c.capability);
    EXPECT_EQ(unit.FromHz(c.hz), c.units) << c.capability << ", " << c.hz;
  }
}

// The same 108 MHz comes back from both scales: 1'728'000 * 62.5 Hz and 1728 * 62.5 kHz.
TEST(FrequencyUnit, GivesHertzBack) {
  EXPECT_EQ(v4l2::FrequencyUnit::OfCapability(V4L2_TUNER_CAP_LOW).ToHz(1'728'000), 108'000'000u);
  EXPECT_EQ(v4l2::FrequencyUnit::OfCapability(0).ToHz(1728), 108'000'000u);
  EXPECT_EQ(v4l2::FrequencyUnit::OfCapability(V4L2_TUNER_CAP_1HZ).ToHz(7), 7u);
}

TEST(SignalLevel, MapsTheDriverScaleOntoZeroToThreeByQuarters) {
  // Each level spans 16384 values, so 49151 is still 2; -5 and 70000 lie outside 0 to 65535 and
  // clamp to the end levels.
  const std::pair<std::int32_t, std::int32_t> cases[] = {
      {0, 0},     {1, 0},     {4365, 0},  {16383, 0}, {16384, 1}, {32767, 1},
      {32768, 2}, {49151, 2}, {49152, 3}, {65535, 3}, {-5, 0},    {70000, 3},
  };
  for (const auto& [signal, level] : cases) EXPECT_EQ(v4l2::SignalLevel(signal), level) << signal;
}

}  // namespace
