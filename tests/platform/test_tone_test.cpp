#include "platform/sim/test_tone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// The simulated card's tone is the rounded sine that a recording of it is checked against, in
// every frame of a cycle and as far on as a recording goes.
TEST(TestTone, IsTheRoundedSineOfItsFrequency) {
  for (const std::uint64_t first : {std::uint64_t{0}, std::uint64_t{1} << 40}) {
    for (std::uint64_t frame = first; frame < first + 2 * sim::kToneRate / sim::kToneHz; ++frame) {
      const auto inCycle = static_cast<double>(frame * sim::kToneHz % sim::kToneRate);
      const double sine = std::sin(2 * std::numbers::pi * inCycle / sim::kToneRate);
      ASSERT_EQ(sim::ToneSample(frame), std::lround(sim::kTonePeak * sine)) << "frame " << frame;
    }
  }
}

}  // namespace
