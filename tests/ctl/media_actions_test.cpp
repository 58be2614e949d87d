// What the desktop's media controls do to a playing run: each request is the button or command
// that it stands for, reaches the device and is reported as that command's result.
#include "ctl/media_actions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

#include "ctl/command_line/command_table.h"
#include "ctl/output/output.h"
#include "ctl/output/text_reporter.h"
#include "ctl/session.h"
#include "ctl_fixture.h"
#include "tuner/owned_device_list.h"
#include "tuner/volume_levels.h"

namespace {

using ctl::MediaActions;
using Strings = std::vector<std::string>;

TEST(MediaVolumeTest, LevelsMapToTheUnitRangeAndBackToTheNearest) {
  for (std::int32_t level = 0; level <= kTopVolumeLevel; ++level) {
    EXPECT_EQ(ctl::LevelOfMediaVolume(ctl::MediaVolumeOfLevel(level)), level);
  }
  EXPECT_EQ(ctl::MediaVolumeOfLevel(0), 0.0);
  EXPECT_EQ(ctl::MediaVolumeOfLevel(8), 0.5);
  EXPECT_EQ(ctl::MediaVolumeOfLevel(kTopVolumeLevel), 1.0);

  const struct {
    double volume;
    std::int32_t level;
  } cases[] = {
      {0.03, 0},  // 0.48 of a level
      {0.04, 1},  // 0.64
      {0.53, 8},
      {0.97, 16},
      {-0.5, 0},
      {1.7, 16},
      {std::numeric_limits<double>::quiet_NaN(), 0},
      {std::numeric_limits<double>::infinity(), 16},
      {-std::numeric_limits<double>::infinity(), 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ctl::LevelOfMediaVolume(c.volume), c.level) << c.volume;
  }
}

// What tvfm-ctl's run holds, in the order that it makes them. It stands outside the fixture:
// inside it, its default member initializers would not yet be parsed where std::optional asks
// whether it can be made, and clang answers that it cannot.
struct PlayingRun {
  ctl::StringOutput out, err;
  ctl::TextReporter reporter{out, err};
  OwnedDeviceList devices;
  TDSTVTuner tuner;
  std::optional<ctl::Session> session;
  std::optional<MediaActions> actions;
};

// A run on the given cards that has played the first, "Sim TV Card" at 103.40 MHz and level 9
// by default, with the log cleared after the play.
class MediaActionsTest : public CtlTest {
 protected:
  void Start(std::vector<sim::DeviceConfig> cards = DefaultCards()) {
    run_.reset();
    Log().ClearFaults();
    Install(std::move(cards));
    run_.emplace();
    EnumerateTuners(run_->devices.list);
    ctl::Session& session = run_->session.emplace(run_->tuner, run_->devices.list, std::nullopt,
                                                  run_->reporter, run_->out);
    session.BeginCommand(ctl::kPlayCommand.name);
    ASSERT_TRUE(session.EnsureSelected());
    ASSERT_TRUE(run_->tuner.Play());
    session.NotePlayed();
    session.MoveSlider(run_->tuner.GetVolume());
    run_->actions.emplace(session);
    Log().Clear();
  }

  void TearDown() override {
    run_.reset();
    CtlTest::TearDown();
  }

  MediaActions& Actions() { return *run_->actions; }
  sim::Card& Card() { return *sim::Cards().at(0); }
  std::string Out() const { return run_->out.str(); }
  std::string Err() const { return run_->err.str(); }

  std::optional<PlayingRun> run_;
};

TEST_F(MediaActionsTest, NextAndPreviousSeekAndShowTheStationByItsRdsOrFrequency) {
  using Metadata = ctl::StationMetadata;
  Start();
  EXPECT_EQ(Actions().Metadata(), (Metadata{"103.40 MHz", "", "103.40 MHz"}));  // no RDS there
  EXPECT_EQ(Actions().Seek(true), MediaActions::Result::Done);
  EXPECT_EQ(Card().frequencyHz, 104'000'000u);
  EXPECT_EQ(Actions().Metadata(),
            (Metadata{"Sim FM", "The sound of the simulation", "104.00 MHz"}));
  EXPECT_EQ(Actions().Seek(false), MediaActions::Result::Done);
  EXPECT_EQ(Card().frequencyHz, 103'400'000u);
  EXPECT_EQ(Out(), "frequency: 104.00\nstation: found\nfrequency: 103.40\nstation: found\n");
  EXPECT_EQ(Err(), "");
  EXPECT_EQ(ArgsOf("IBasicAudio", "put_Volume").back(), "-1000") << "the search sets it back";
}

// The name as a title, and the radio text (else the name) as the artist: without the spaces
// that pad them, and only where the card has RDS.
TEST_F(MediaActionsTest, TheTitleAndArtistAreTheNameAndTextWithoutTheirPadding) {
  const struct {
    const char* title;
    std::string name, text;
    bool rds;
    std::string expectedTitle, expectedArtist;
    int reads;
  } cases[] = {
      {"padded", " Jazz  ", "  Blue in green ", true, "Jazz", "Blue in green", 1},
      {"no text: the name", "Jazz", "", true, "Jazz", "Jazz", 1},
      {"a text of spaces: the name", "Jazz", "    ", true, "Jazz", "Jazz", 1},
      {"a name of spaces", "        ", "Blue in green", true, "103.40 MHz", "Blue in green", 1},
      {"a card without RDS", "Jazz", "Blue in green", false, "103.40 MHz", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    // Play tunes to 103.40.
    sim::DeviceConfig card = Tuner(u"Card", {{103'400'000, 3, sim::StationRds{c.name, 1, c.text}}});
    card.rds = c.rds;
    Start({card});
    EXPECT_EQ(Actions().Metadata(),
              (ctl::StationMetadata{c.expectedTitle, c.expectedArtist, "103.40 MHz"}));
    EXPECT_EQ(CountCalls("IRdsReceiver", "ReadRds"), c.reads);
  }
}

// While the card plays, its RDS is read at most every 200 ms, and a change is announced once:
// a name that completes, a radio text that comes or changes. A client's question changes
// nothing of that; what a search ends on goes out with the search's announcement; a paused card
// is not read.
TEST_F(MediaActionsTest, TheMetadataFollowTheStationWhilePlaying) {
  const auto later = [] { std::this_thread::sleep_for(std::chrono::milliseconds(250)); };
  Start();
  EXPECT_FALSE(Actions().MetadataChanged());  // 103.40 sends no RDS
  EXPECT_EQ(CountCalls("IRdsReceiver", "ReadRds"), 1);
  EXPECT_FALSE(Actions().MetadataChanged());
  EXPECT_EQ(CountCalls("IRdsReceiver", "ReadRds"), 1) << "read again at once";
  ASSERT_EQ(Actions().Seek(true), MediaActions::Result::Done);
  EXPECT_EQ(Actions().Metadata().title, "Sim FM");
  later();
  EXPECT_FALSE(Actions().MetadataChanged()) << "the search's announcement had it";

  sim::StationRds& rds = *Card().config.stations.at(4).rds;
  ASSERT_EQ(rds.name, "Sim FM");
  rds.text = "News at ten";
  later();
  EXPECT_EQ(Actions().Metadata().artist, "News at ten");  // a client's question
  EXPECT_TRUE(Actions().MetadataChanged()) << "a client's question was no announcement";
  later();
  EXPECT_FALSE(Actions().MetadataChanged()) << "announced once";

  ASSERT_EQ(Actions().Pause(), MediaActions::Result::Done);
  rds.text = "Weather";
  Log().Clear();
  later();
  EXPECT_FALSE(Actions().MetadataChanged());
  EXPECT_EQ(CountCalls("IRdsReceiver", "ReadRds"), 0) << "a paused card is not read";

  // What the station sent before the controls came was no change.
  Start({Tuner(u"Card", {{103'400'000, 3, sim::StationRds{"Jazz", 1, "Blue in green"}}})});
  later();
  EXPECT_FALSE(Actions().MetadataChanged());
}

// Next at the top of the band goes on from its bottom, and Previous at the bottom from the
// top; the tuner passes through the end of the band muted, as in one search.
TEST_F(MediaActionsTest, ASearchThatReachesTheEndOfTheBandGoesOnFromTheOtherEnd) {
  Start({Tuner(u"Card", {{88'000'000, 2}, {107'900'000, 2}})});
  ASSERT_EQ(Actions().Seek(true), MediaActions::Result::Done);
  EXPECT_EQ(Card().frequencyHz, 107'900'000u);
  EXPECT_EQ(Actions().Seek(true), MediaActions::Result::Done);
  EXPECT_EQ(Card().frequencyHz, 88'000'000u);
  EXPECT_EQ(Actions().Seek(false), MediaActions::Result::Done);
  EXPECT_EQ(Card().frequencyHz, 107'900'000u);
  EXPECT_EQ(Out(),
            "frequency: 107.90\nstation: found\n"
            "frequency: 110.00\nstation: none\nfrequency: 88.00\nstation: found\n"
            "frequency: 70.00\nstation: none\nfrequency: 107.90\nstation: found\n");
  EXPECT_EQ(Err(), "");
  const Strings levels = ArgsOf("IBasicAudio", "put_Volume");
  EXPECT_EQ(levels.back(), "-1000") << "the search sets it back";

  // The only station is found again where the search began.
  Start({Tuner(u"Card", {{103'400'000, 2}})});
  EXPECT_EQ(Actions().Seek(true), MediaActions::Result::Done);
  EXPECT_EQ(Card().frequencyHz, 103'400'000u);
}

// A band without a station: the request is refused, the tuner goes back to where it was, and
// the run goes on playing.
TEST_F(MediaActionsTest, ASearchWithoutAStationIsRefusedAndTheRunGoesOn) {
  for (const bool upward : {true, false}) {
    SCOPED_TRACE(upward ? "Next" : "Previous");
    Start({Tuner(u"Quiet Card")});
    EXPECT_EQ(Actions().Seek(upward), MediaActions::Result::Refused);
    EXPECT_EQ(Actions().Reason(), "no station found in the whole band");
    const std::string end =
        upward ? "frequency: 110.00\nstation: none\n" : "frequency: 70.00\nstation: none\n";
    EXPECT_EQ(Out(), end + end + "frequency: 103.40\n");
    EXPECT_EQ(Err(), "");
    EXPECT_EQ(Card().frequencyHz, 103'400'000u);
    EXPECT_TRUE(Card().running);
    EXPECT_EQ(Actions().Metadata().title, "103.40 MHz");
  }
}

TEST_F(MediaActionsTest, VolumeSetsTheNearestLevelAndReadsItFromTheDevice) {
  Start();
  EXPECT_EQ(Actions().Volume(), 9.0 / 16);
  EXPECT_EQ(Actions().SetVolume(0.52), MediaActions::Result::Done);
  EXPECT_EQ(ArgsOf("IBasicAudio", "put_Volume"), Strings{"-2000"});  // level 8
  EXPECT_EQ(Card().volume, VolumeLevels[8]);
  EXPECT_EQ(Out(), "volume: 8\n");
  EXPECT_EQ(run_->session->VolumeToRestore(), 8) << "an interrupt sets back the level last set";

  Card().volume = VolumeLevels[3];  // moved by someone else
  EXPECT_EQ(Actions().Volume(), 3.0 / 16);
}

TEST_F(MediaActionsTest, PauseAndPlayStopAndRunTheGraphOnce) {
  Start();
  EXPECT_EQ(Actions().Pause(), MediaActions::Result::Done);
  EXPECT_EQ(Actions().Pause(), MediaActions::Result::Done);
  EXPECT_FALSE(Actions().Playing());
  EXPECT_FALSE(Card().running);
  EXPECT_EQ(Actions().Play(), MediaActions::Result::Done);
  EXPECT_EQ(Actions().Play(), MediaActions::Result::Done);
  EXPECT_TRUE(Actions().Playing());
  EXPECT_TRUE(Card().running);
  EXPECT_EQ(ArgsOf("IMediaControl", "Stop").size(), 1u);
  EXPECT_EQ(ArgsOf("IMediaControl", "Run").size(), 1u);
  EXPECT_EQ(Out(),
            "frequency: 103.40\nvolume: 9\nsignal: 2\n");  // Play's own report; Stop's is empty
}

// A request that the device fails is no success: the failure's line names the device and the
// reason, and the run is to end.
TEST_F(MediaActionsTest, ARequestThatTheDeviceFailsEndsTheRun) {
  const struct {
    const char* interface;
    const char* method;
    std::function<MediaActions::Result(MediaActions&)> request;
    std::string line;
  } cases[] = {
      {"IBasicAudio", "put_Volume", [](MediaActions& a) { return a.SetVolume(1.0); },
       "tvfm-ctl: volume: Sim TV Card: the volume stayed at level 9 instead of 16\n"},
      {"IMediaControl", "Stop", [](MediaActions& a) { return a.Pause(); },
       "tvfm-ctl: stop: Sim TV Card: the graph did not stop"},
      {"IKsPropertySet", "Set", [](MediaActions& a) { return a.Seek(true); },
       "tvfm-ctl: seek: Sim TV Card: the device failed at"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    Start();
    Log().FailCall(c.interface, c.method, platform::E_FAIL);
    EXPECT_EQ(c.request(Actions()), MediaActions::Result::Failed);
    EXPECT_EQ(Err().rfind(c.line, 0), 0u) << Err();
    EXPECT_EQ(Out(), "");
  }
}

}  // namespace
