#include "ctl/scan/scan.h"

#include <gtest/gtest.h>

#include "tuner_fixture.h"

namespace {

class ScanTest : public TunerTest {};

// The request is asked before each step, so it ends a search within one step.
TEST_F(ScanTest, AStopRequestEndsTheScanWithinOneStepAndTheVolumeComesBack) {
  Start({Tuner(u"Card", {{87'500'000, 2}, {99'100'000, 1}}, -4500)});
  Select(0);
  tuner().Play();  // FM radio mode
  Log().Clear();
  const ctl::ScanResult result =
      ctl::ScanBand(tuner(), [&] { return tuner().Frequency() > 90.0L; });
  EXPECT_TRUE(result.interrupted);
  ASSERT_EQ(result.stations.size(), 1u);
  EXPECT_EQ(result.stations[0].signal, 2);
  EXPECT_EQ(TunedFrequencies().back(), 90'100'000u);  // the first step above 90 MHz
  EXPECT_EQ(result.volume, 5);
  EXPECT_EQ(card(0).volume, -4500);
}

TEST_F(ScanTest, WithoutAGraphMakesNoCallAndEndsAtTheTopOfTheBand) {
  Start({Camera(u"Webcam")});
  SelectAndClearLog(0);
  const ctl::ScanResult result = ctl::ScanBand(tuner(), [] { return false; });
  EXPECT_FALSE(result.interrupted);
  EXPECT_TRUE(result.stations.empty());
  EXPECT_TRUE(Log().Records().empty());
  EXPECT_LT(tuner().Frequency(), 110.0L);
  EXPECT_GT(tuner().Frequency(), 109.9L);
}

}  // namespace
