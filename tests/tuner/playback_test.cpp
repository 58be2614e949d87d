/*
 * Checks playing, stopping and the volume on a simulated card. Play works only on a graph that a
 * selection has built, and it repeats its whole sequence on each call: render, hide the video
 * window, switch to FM, tune, run. Of these, a failed switch to FM or a failed Run makes it give
 * false, and only the switch costs the component its graph. The volume goes through a table of
 * levels 0 to 16, and the component remembers the last good level for reads that fail.
 */
#include <gtest/gtest.h>

#include "tuner/volume_levels.h"
#include "tuner_fixture.h"

using namespace platform;
using State = TDSTVTuner::State;

namespace {

class PlaybackTest : public TunerTest {};

TEST_F(PlaybackTest, PlayRendersHidesTheVideoTunesAndRuns) {
  Start({Tuner(u"Card", {{103'400'000, 2}})});
  SelectAndClearLog(0);
  EXPECT_TRUE(tuner().Play());
  // The numbers in a Set entry are the property id, the instance length and the buffer length.
  // Mode and frequency each query the property set for themselves, so the query appears twice, and
  // both requests come before Run.
  EXPECT_EQ(TopLevelCalls(), (std::vector<std::string>{
                                 "ICaptureGraphBuilder2.RenderStream(PIN_CATEGORY_CAPTURE, "
                                 "MEDIATYPE_Video)",
                                 "IGraphBuilder.QueryInterface(IID_IVideoWindow)",
                                 "IVideoWindow.put_Visible(0)",
                                 "IVideoWindow.put_AutoShow(0)",
                                 "IAMTVTuner.QueryInterface(IID_IKsPropertySet)",
                                 "IKsPropertySet.Set(PROPSETID_TUNER, 2, 8, 32)",
                                 "IAMTVTuner.QueryInterface(IID_IKsPropertySet)",
                                 "IKsPropertySet.Set(PROPSETID_TUNER, 4, 32, 56)",
                                 "IMediaControl.Run()",
                             }));
  EXPECT_TRUE(card(0).running);
  EXPECT_EQ(card(0).frequencyHz, 103'400'000u);
  EXPECT_EQ(tuner().GetSignalStrength(), 2);
}

// Without a graph the volume reads as 0, not as the remembered level that a failed read on a graph
// would give.
TEST_F(PlaybackTest, PlayAndStopWithoutAGraphGiveFalseWithoutACall) {
  Start({Camera(u"Webcam")});
  for (int index : {-1, 0}) {  // no device; a device whose graph failed
    SelectAndClearLog(index);
    EXPECT_FALSE(tuner().Play());
    EXPECT_FALSE(tuner().Stop());
    EXPECT_EQ(tuner().GetVolume(), 0);
    tuner().SetVolume(16);
    EXPECT_TRUE(Log().Records().empty());
  }
}

// S_FALSE is not negative and so counts as success; a comparison with S_OK would turn it into a
// failed Play.
TEST_F(PlaybackTest, RunAndStopResultsAreJudgedBySign) {
  struct Case {
    HRESULT run;
    bool played;
  };
  for (const Case c : {Case{S_OK, true}, Case{S_FALSE, true}, Case{E_FAIL, false}}) {
    SCOPED_TRACE(ResultName(c.run));
    Start({Tuner(u"Card")});
    Select(0);
    if (c.run != S_OK) Log().FailCall("IMediaControl", "Run", c.run);
    EXPECT_EQ(tuner().Play(), c.played);
    EXPECT_EQ(tuner().CurrentState(), State::DeviceWithGraph);  // a failed Run keeps the graph
    Log().ClearFaults();
  }
}

// Play does not check whether the graph already runs: three calls render, tune and run three
// times. A second Stop in a row still gives true.
TEST_F(PlaybackTest, PlayTwiceStopAndPlayAgainRepeatEveryStep) {
  Start({Tuner(u"Card")});
  SelectAndClearLog(0);
  EXPECT_TRUE(tuner().Play());
  EXPECT_TRUE(tuner().Play());
  EXPECT_TRUE(tuner().Stop());
  EXPECT_FALSE(card(0).running);
  EXPECT_TRUE(tuner().Stop());
  EXPECT_TRUE(tuner().Play());
  EXPECT_TRUE(card(0).running);
  EXPECT_EQ(CountCalls("ICaptureGraphBuilder2", "RenderStream"), 3);
  EXPECT_EQ(CountCalls("IMediaControl", "Run"), 3);
  EXPECT_EQ(TunedFrequencies(), std::vector<std::uint32_t>(3, 103'400'000));
}

TEST_F(PlaybackTest, UntestedStepsOfPlayMayFailWithoutStoppingIt) {
  for (const char* call : {"RenderStream", "QueryInterface", "put_Visible"}) {
    SCOPED_TRACE(call);
    Start({Tuner(u"Card")});
    Select(0);
    if (std::string(call) == "RenderStream") Log().FailCall("ICaptureGraphBuilder2", call, E_FAIL);
    if (std::string(call) == "QueryInterface") {
      // Without the window interface neither window call can be made, so put_AutoShow is expected
      // 0 times. A failing put_Visible does not keep put_AutoShow from being called.
      Log().FailCall("IGraphBuilder", call, E_NOINTERFACE, 0, "IID_IVideoWindow");
    }
    if (std::string(call) == "put_Visible") Log().FailCall("IVideoWindow", call, E_FAIL);
    // Clear empties the records but keeps the planned failure, which Play is about to meet.
    Log().Clear();
    EXPECT_TRUE(tuner().Play());
    EXPECT_EQ(CountCalls("IVideoWindow", "put_AutoShow"),
              std::string(call) == "QueryInterface" ? 0 : 1);
    EXPECT_TRUE(card(0).running);
    Log().ClearFaults();
  }
}

TEST_F(PlaybackTest, AFailedSwitchToFmDuringPlayReleasesTheGraph) {
  Start({Tuner(u"Card")});
  Select(0);
  // The build has already sent its own mode request, so the first Set from here on is the one in
  // Play.
  Log().FailCall("IKsPropertySet", "Set", E_FAIL, 1);
  EXPECT_FALSE(tuner().Play());
  EXPECT_EQ(CountCalls("IMediaControl", "Run"), 0);
  EXPECT_EQ(tuner().CurrentState(), State::DeviceWithoutGraph);
  EXPECT_EQ(tuner().ErrorMessage(), "Can not set FM mode.");
  EXPECT_FALSE(card(0).running);
  EXPECT_FALSE(tuner().Play());
  EXPECT_FALSE(tuner().Stop());
}

// Volumes are in hundredths of a decibel, from -10000 for silence to 0 for full, so level 9 at
// -1000 is 10 dB below full.
TEST_F(PlaybackTest, VolumeLevelsMapBothWays) {
  Start({Tuner(u"Card")});
  Select(0);
  const std::pair<std::int32_t, std::int32_t> reads[] = {
      {0, 16}, {-10000, 0}, {-50, 15}, {-125, 13}, {-1000, 9}};
  for (const auto& [volume, level] : reads) {
    card(0).volume = volume;
    EXPECT_EQ(tuner().GetVolume(), level) << volume;
  }
  const std::pair<std::int32_t, std::int32_t> writes[] = {{0, -10000}, {16, 0}, {9, -1000}};
  for (const auto& [level, volume] : writes) {
    tuner().SetVolume(level);
    EXPECT_EQ(card(0).volume, volume) << level;
  }
  Log().Clear();
  card(0).volume = -4000;
  // Levels outside 0 to 16 are ignored and not clamped: clamping 17 would have written 0 over the
  // -4000.
  for (std::int32_t level : {-1, 17}) tuner().SetVolume(level);
  EXPECT_TRUE(Log().Records().empty());
  EXPECT_EQ(card(0).volume, -4000);
}

// Level 0 is kept for exactly -10000, so -9999 gives 1 although silence is only one unit away.
// Elsewhere the distance decides: -1100 is 100 from level 9 and 900 from level 8, and -40 is 10
// from level 15 and 40 from level 16.
TEST_F(PlaybackTest, AVolumeOffTheTableReadsAsTheNearestAudibleLevel) {
  Start({Tuner(u"Card")});
  Select(0);
  const std::pair<std::int32_t, std::int32_t> reads[] = {
      {-1100, 9},  // nearer -1000
      {-1500, 8},  // halfway between -2000 and -1000: the quieter
      {-1600, 8},  // nearer -2000
      {-9999, 1},  // almost silent is still not silence
      {-40, 15},  {-1, 16},
  };
  for (const auto& [volume, level] : reads) {
    card(0).volume = volume;
    EXPECT_EQ(tuner().GetVolume(), level) << volume;
  }
}

TEST_F(PlaybackTest, AnUntrustworthyVolumeReadGivesTheLastKnownLevel) {
  Start({Tuner(u"Card")});
  Select(0);
  // Before anything was read or set: a middle level, neither silence nor full volume.
  Log().FailCall("IBasicAudio", "get_Volume", E_FAIL);
  EXPECT_EQ(tuner().GetVolume(), 9);
  Log().ClearFaults();

  // A level that was set becomes the remembered one. The values 1 and -10001 lie just outside the
  // valid range on either side.
  tuner().SetVolume(14);
  for (std::int32_t outOfRange : {1, 500, -10001, -20000}) {
    card(0).volume = outOfRange;
    EXPECT_EQ(tuner().GetVolume(), 14) << outOfRange;
  }
  // A good read replaces the remembered level as well, so the failure after it gives 8 and no
  // longer 14.
  card(0).volume = -2000;
  EXPECT_EQ(tuner().GetVolume(), 8);
  Log().FailCall("IBasicAudio", "get_Volume", E_FAIL);
  EXPECT_EQ(tuner().GetVolume(), 8);
}

}  // namespace
