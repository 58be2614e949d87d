/*
 * Checks the tuner component where it has no graph: the state it starts in, and that ending it or
 * releasing its graph then makes no call, which the empty call log shows.
 */
#include <gtest/gtest.h>

#include "tuner_fixture.h"

namespace {

class TunerComponentTest : public TunerTest {};

TEST_F(TunerComponentTest, StartsWithoutDeviceAtTheDefaultFrequency) {
  Start({Tuner(u"Card")});
  EXPECT_EQ(tuner().CurrentState(), TDSTVTuner::State::NoDevice);
  EXPECT_EQ(tuner().Moniker(), nullptr);
  EXPECT_EQ(tuner().DeviceName(), "");
  EXPECT_EQ(tuner().ErrorMessage(), "");
  EXPECT_EQ(tuner().Frequency(), 103.4L);
}

TEST_F(TunerComponentTest, DestroyingAComponentThatNeverHadADeviceMakesNoCall) {
  Start({Tuner(u"Card")});
  tuner_.reset();
  EXPECT_TRUE(Log().Records().empty());
}

TEST_F(TunerComponentTest, ReleasingAReleasedGraphDoesNothing) {
  Start({Camera(u"Webcam")});
  // A webcam can be selected but gets no graph, so the release below finds nothing to undo.
  SelectAndClearLog(0);
  ASSERT_EQ(tuner().CurrentState(), TDSTVTuner::State::DeviceWithoutGraph);
  TDSTVTunerProbe::ReleaseGraph(tuner());
  EXPECT_EQ(tuner().CurrentState(), TDSTVTuner::State::DeviceWithoutGraph);
  EXPECT_TRUE(Log().Records().empty());
}

}  // namespace
