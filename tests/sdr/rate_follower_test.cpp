// The playback's rate following two clocks apart: a stick 100 ppm fast or slow against the
// sound card, for ten minutes of simulated time, in the blocks each clock works in.
#include "platform/sound/rate_follower.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(RateFollower, TenMinutesAHundredPpmApartWithoutAGapOrAGrowingLatency) {
  constexpr double kRate = 48000;
  constexpr double kPeriod = 960;   // the card takes 20 ms at a time
  constexpr double kBlock = 326.4;  // what a stick's block of 16384 samples at 2.4 Msps gives
  for (const double ppm : {100.0, -100.0}) {
    sound::RateFollower follower;
    follower.Reset(kRate, kPeriod);
    double fill = kPeriod;  // the queue, frames
    double factor = 1.0;
    double stickTime = 0, cardTime = 0;
    const double blockSeconds = kBlock / (kRate * (1 + ppm * 1e-6));  // by the card's clock
    int gaps = 0;
    double least = 1e9, most = 0;
    while (cardTime < 600) {
      if (stickTime <= cardTime) {
        fill += kBlock * factor;
        factor = follower.Update(fill, kBlock / kRate);
        stickTime += blockSeconds;
      } else {
        if (fill < kPeriod) {
          ++gaps;
        } else {
          fill -= kPeriod;
        }
        cardTime += kPeriod / kRate;
        if (cardTime > 60) {
          least = std::min(least, fill);
          most = std::max(most, fill);
        }
      }
    }
    EXPECT_EQ(gaps, 0) << ppm;
    // After the first minute the queue stays within a period and a half of its target.
    EXPECT_GE(least, 0) << ppm;
    EXPECT_LE(most, 2.5 * kPeriod) << ppm;
    EXPECT_NEAR(factor, 1 - ppm * 1e-6, 20e-6) << ppm;
  }
}

}  // namespace
