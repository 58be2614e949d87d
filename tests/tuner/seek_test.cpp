/*
 * Checks the station search, which steps the stored frequency by 0.1 MHz inside the band from 70
 * to 110 MHz until a status read gives a positive strength. The helper starts playback and clears
 * the log, so what a test finds there comes from the search alone. With a graph, each search saves
 * the volume, mutes, tries its candidates and restores the volume, even if there is no candidate
 * to try. Frequencies are compared exactly, so expected values repeat the component's own
 * additions.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tuner_fixture.h"

using namespace platform;

namespace {

class SeekTest : public TunerTest {
 protected:
  // Selects a tuner card (no station unless given) and plays it at 103.4 MHz.
  void Playing(std::vector<sim::Station> stations = {}) {
    Start({Tuner(u"Card", std::move(stations), -1000)});
    Select(0);
    // A fatal assertion leaves only this helper, so the calling test would still go on after a
    // failed Play.
    ASSERT_TRUE(tuner().Play());
    Log().Clear();
  }

  // The volumes written during the call, in order.
  static std::vector<std::string> VolumeWrites() {
    std::vector<std::string> writes;
    for (const auto& record : Log().Records()) {
      // Depth 0 leaves out calls made inside other calls.
      if (record.depth == 0 && record.Is("IBasicAudio", "put_Volume")) {
        writes.push_back(record.args);
      }
    }
    return writes;
  }
};

// What 103.4 MHz reaches after n steps of 0.1 MHz, each step added to the one before.
long double Stepped(int n) {
  long double f = 103.4L;
  for (int i = 0; i < std::abs(n); ++i) f = n > 0 ? f + 0.1L : f - 0.1L;
  return f;
}

TEST_F(SeekTest, WithoutAStationTheSearchEndsJustInsideTheBand) {
  Playing();
  EXPECT_FALSE(tuner().Seek(true));
  std::vector<std::uint32_t> tried = TunedFrequencies();
  // From 103.4 to 110 are 6.6 MHz, or 66 steps. Rounding leaves the last sum just below 110, so it
  // still counts as inside the band.
  ASSERT_EQ(tried.size(), 66u);
  EXPECT_EQ(tried.front(), 103'500'000u);
  EXPECT_EQ(tried.back(), 110'000'000u);  // a candidate just below 110 passes the test
  // Hertz values have to be rounded: cutting off the fraction of a sum just below 110 MHz would
  // give 109'999'999.
  for (std::uint32_t hz : tried) EXPECT_EQ(hz % 100'000, 0u);
  EXPECT_EQ(tuner().Frequency(), Stepped(66));
  EXPECT_LT(tuner().Frequency(), 110.0L);
  EXPECT_EQ(card(0).frequencyHz, 110'000'000u);

  Log().Clear();
  EXPECT_FALSE(tuner().Seek(false));  // from just below 110 the whole band down
  tried = TunedFrequencies();
  // 40 MHz in steps of 0.1 are 400 candidates, the last of them a little above 70.
  ASSERT_EQ(tried.size(), 400u);
  EXPECT_EQ(tried.front(), 109'900'000u);
  EXPECT_EQ(tried.back(), 70'000'000u);
  EXPECT_GT(tuner().Frequency(), 70.0L);
}

// 103.4 - 70 = 33.4 MHz, which makes 334 steps.
TEST_F(SeekTest, DownwardFromTheDefaultTries334Candidates) {
  Playing();
  EXPECT_FALSE(tuner().Seek(false));
  const std::vector<std::uint32_t> tried = TunedFrequencies();
  ASSERT_EQ(tried.size(), 334u);
  EXPECT_EQ(tried.front(), 103'300'000u);
  EXPECT_EQ(tried.back(), 70'000'000u);
  EXPECT_EQ(tuner().Frequency(), Stepped(-334));
}

TEST_F(SeekTest, AtTheBandLimitASearchTriesNothingButStillMutesAndRestores) {
  Playing();
  tuner().Seek(true);
  const long double atLimit = tuner().Frequency();
  Log().Clear();
  EXPECT_FALSE(tuner().Seek(true));
  EXPECT_EQ(TunedFrequencies().size(), 0u);
  EXPECT_EQ(tuner().Frequency(), atLimit);
  EXPECT_EQ(TopLevelCalls(),
            (std::vector<std::string>{"IBasicAudio.get_Volume()", "IBasicAudio.put_Volume(-10000)",
                                      "IBasicAudio.put_Volume(-1000)"}));
}

TEST_F(SeekTest, ASearchStopsAtTheFirstStationAndRestoresTheVolume) {
  Playing({{104'000'000, 3}, {106'700'000, 1}});
  EXPECT_TRUE(tuner().Seek(true));
  // 103.5 to 104.0 are six candidates; the station at 106.7 is never reached.
  EXPECT_EQ(TunedFrequencies().size(), 6u);
  EXPECT_EQ(tuner().Frequency(), Stepped(6));
  EXPECT_EQ(card(0).frequencyHz, 104'000'000u);
  EXPECT_EQ(VolumeWrites(), (std::vector<std::string>{"-10000", "-1000"}));
  EXPECT_EQ(card(0).volume, -1000);
}

// The positions in the log prove the order: every driver request lies between the muting write and
// the restoring one.
TEST_F(SeekTest, TheSoundIsMutedForEveryTry) {
  Playing({{104'000'000, 3}});
  tuner().Seek(true);
  const auto& records = Log().Records();
  std::vector<std::size_t> volumeWrites, requests;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (records[i].depth != 0) continue;
    if (records[i].Is("IBasicAudio", "put_Volume")) volumeWrites.push_back(i);
    if (records[i].interface == "IKsPropertySet") requests.push_back(i);
  }
  ASSERT_EQ(volumeWrites.size(), 2u);
  EXPECT_EQ(records[volumeWrites[0]].args, "-10000");
  EXPECT_EQ(records[volumeWrites[1]].args, "-1000");
  ASSERT_EQ(requests.size(), 12u);  // six tries, a frequency and a status each
  EXPECT_GT(requests.front(), volumeWrites[0]);
  EXPECT_LT(requests.back(), volumeWrites[1]);
}

// Strengths of -1 and 0 are passed over; the first positive one, at 103.7, ends the search.
TEST_F(SeekTest, OddStrengthsCountOnlyWhenPositive) {
  Playing({{103'500'000, -1}, {103'600'000, 0}, {103'700'000, 5}});
  EXPECT_TRUE(tuner().Seek(true));
  EXPECT_EQ(card(0).frequencyHz, 103'700'000u);
}

TEST_F(SeekTest, AFailingStatusOrFrequencyRequestDoesNotStopTheSearch) {
  Playing({{103'600'000, 2}, {103'800'000, 1}});
  // A rejected frequency is still listed among the tuned ones, since that list holds the requests
  // sent. The unreadable status counts as no station, so the search passes 103.6 despite its
  // strength of 2 and ends at 103.8.
  Log().FailCall("IKsPropertySet", "Set", E_FAIL, 1);  // 103.5 is rejected, and not noticed
  Log().FailCall("IKsPropertySet", "Get", E_FAIL, 2);  // the status at 103.6 cannot be read
  EXPECT_TRUE(tuner().Seek(true));
  EXPECT_EQ(tuner().Frequency(), Stepped(4));
  EXPECT_EQ(TunedFrequencies(),
            (std::vector<std::uint32_t>{103'500'000, 103'600'000, 103'700'000, 103'800'000}));
}

TEST_F(SeekTest, WithoutAGraphASearchRunsToTheBandLimitWithoutACall) {
  Start({Tuner(u"Card", {{104'000'000, 3}})});
  EXPECT_FALSE(tuner().Seek(true));
  EXPECT_EQ(tuner().Frequency(), Stepped(66));
  EXPECT_FALSE(tuner().Seek(false));
  // The way down starts from the rounded sum near 110, so its rounding differs from that of
  // Stepped(-334) and has to be repeated from there.
  long double expected = Stepped(66);
  for (int i = 0; i < 400; ++i) expected -= 0.1L;
  EXPECT_EQ(tuner().Frequency(), expected);
  EXPECT_TRUE(Log().Records().empty());
}

// Only a changed frequency is sent, so setting the stored value cannot be used to tune the card
// again.
TEST_F(SeekTest, SettingTheStoredFrequencySendsNothing) {
  Playing();
  tuner().SetFrequency(103.4L);
  EXPECT_TRUE(Log().Records().empty());
  tuner().SetFrequency(99.1L);
  EXPECT_EQ(TunedFrequencies(), std::vector<std::uint32_t>{99'100'000});
}

}  // namespace
