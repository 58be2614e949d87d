#include "ctl/scan.h"

#include <gtest/gtest.h>

#include "tuner_fixture.h"

namespace {

class ScanTest : public TunerTest {};

TEST_F(ScanTest, AStopRequestEndsTheScanBetweenSearchesAndTheVolumeComesBack) {
  Start({Tuner(u"Card", {{87'500'000, 2}, {99'100'000, 1}}, -4500)});
  Select(0);
  tuner().Play();  // FM radio mode
  Log().Clear();
  int asked = 0;
  const ctl::ScanResult result = ctl::ScanBand(tuner(), [&] { return ++asked > 1; });
  EXPECT_TRUE(result.interrupted);
  ASSERT_EQ(result.stations.size(), 1u);
  EXPECT_EQ(result.stations[0].signal, 2);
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
