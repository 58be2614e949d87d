#include <gtest/gtest.h>

#include <algorithm>

#include "ctl_fixture.h"

namespace {

using Strings = std::vector<std::string>;

class CallsTest : public CtlTest {};

TEST_F(CallsTest, ListOpensNoDevice) {
  const Result result = Ctl({"-d", "1", "list"}, DefaultCards());
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(CountCalls("IMoniker", "BindToObject"), 0);
  EXPECT_EQ(CountCalls("COM", "CoCreateInstance"), 1);  // the device enumerator only
}

// The Play button sets the level it read back only when that moves the slider, which starts
// at 0; setting a level is the slider moved by the user, which sets it every time.
TEST_F(CallsTest, VolumeIsSetAsTheSliderWouldSetIt) {
  const struct {
    Strings args;
    Strings volumesSet;
  } cases[] = {
      {{"play", "play"}, {"-1000"}},
      {{"volume", "4", "volume", "4"}, {"-5500", "-5500"}},
      {{"volume", "4", "play"}, {"-5500"}},
      {{"volume", "0", "play"}, {"-10000"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.front() + " " + c.args.back());
    Log().Clear();
    ASSERT_EQ(Ctl(c.args, DefaultCards()).status, 0);
    EXPECT_EQ(ArgsOf("IBasicAudio", "put_Volume"), c.volumesSet);
  }
}

TEST_F(CallsTest, PlayRunsTheGraphAtTheTunedFrequencyAndSecondsStopIt) {
  ASSERT_EQ(Ctl({"tune", "99.1", "play", "--seconds", "0"}, DefaultCards()).status, 0);
  // tune sends the frequency to the tuner at once, and play sends it again.
  EXPECT_EQ(TunedFrequencies(), (std::vector<std::uint32_t>{99'100'000, 99'100'000}));
  EXPECT_EQ(CountCalls("IMediaControl", "Run"), 1);
  EXPECT_EQ(CountCalls("IMediaControl", "Stop"), 1);
  EXPECT_FALSE(sim::Cards().at(0)->running);
}

TEST_F(CallsTest, PlayWithoutSecondsLeavesTheGraphRunning) {
  ASSERT_EQ(Ctl({"play"}, DefaultCards()).status, 0);
  EXPECT_EQ(CountCalls("IMediaControl", "Stop"), 0);
}

TEST_F(CallsTest, SeekStepsFromTheStartFrequencyMuted) {
  ASSERT_EQ(Ctl({"play", "seek", "up"}, {Tuner(u"Card", {{104'000'000, 3}})}).status, 0);
  EXPECT_EQ(TunedFrequencies(),
            (std::vector<std::uint32_t>{103'400'000, 103'500'000, 103'600'000, 103'700'000,
                                        103'800'000, 103'900'000, 104'000'000}));
  // The first is the Play button moving the slider to the level read back.
  EXPECT_EQ(ArgsOf("IBasicAudio", "put_Volume"), (Strings{"-1000", "-10000", "-1000"}));
}

TEST_F(CallsTest, ScanCoversTheBandMutedThroughoutAndRestoresTheVolume) {
  ASSERT_EQ(Ctl({"play", "scan"}, DefaultCards()).status, 0);
  std::vector<std::uint32_t> hz = TunedFrequencies();
  ASSERT_GE(hz.size(), 3u);
  EXPECT_EQ(hz.front(), 103'400'000u);  // play
  hz.erase(hz.begin());
  // The start just above 70 MHz is sent as 70 MHz; the first step is the band's first.
  EXPECT_EQ(hz[0], 70'000'000u);
  EXPECT_EQ(hz[1], 70'100'000u);
  EXPECT_EQ(hz.back(), 110'000'000u);
  EXPECT_TRUE(std::is_sorted(hz.begin(), hz.end()));
  // Every 0.1 MHz step is tried once, stations or not: 70.1 to 110.0.
  EXPECT_EQ(hz.size() - 1, 400u);

  Strings volumes = ArgsOf("IBasicAudio", "put_Volume");
  ASSERT_FALSE(volumes.empty());
  EXPECT_EQ(volumes.front(), "-1000");  // play
  volumes.erase(volumes.begin());
  ASSERT_FALSE(volumes.empty());
  EXPECT_EQ(volumes.back(), "-1000");
  EXPECT_TRUE(std::all_of(volumes.begin(), volumes.end() - 1,
                          [](const std::string& v) { return v == "-10000"; }));
  EXPECT_EQ(sim::Cards().at(0)->volume, -1000);
}

}  // namespace
