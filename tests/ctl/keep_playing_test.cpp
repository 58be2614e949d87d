// play --keep: the run's end releases the graph, which mutes the receiver; --keep leaves a card
// whose sound leaves it by cable tuned and sounding.
#include <gtest/gtest.h>

#include "ctl_fixture.h"
#include "real_cards_fixture.h"

namespace {

class KeepPlayingTest : public CtlTest {};

// The first run, without --keep, sets the baseline: the card has stopped when the run is over. The
// same frequency with --keep must leave it running, so the difference comes from the option.
TEST_F(KeepPlayingTest, KeepLeavesTheCardPlayingAfterTheRun) {
  ASSERT_EQ(Ctl({"play", "tune", "94.2"}, DefaultCards()).status, 0);
  EXPECT_FALSE(sim::Cards().at(0)->running);

  const Result kept = Ctl({"tune", "94.2", "play", "--keep"}, DefaultCards());
  EXPECT_EQ(kept.status, 0) << kept.err;
  EXPECT_EQ(kept.out, "kept for play: 94.20\nfrequency: 94.20\nvolume: 9\nsignal: 1\n");
  EXPECT_TRUE(sim::Cards().at(0)->running);
  EXPECT_EQ(sim::Cards().at(0)->frequencyHz, 94'200'000u);
}

// Waiting and stopping both contradict leaving the card to play, so these are usage errors with
// status 2, in whichever order the options come.
TEST_F(KeepPlayingTest, KeepTakesNoWaitAndComesLast) {
  const std::string noWait =
      "play --keep leaves the card playing; it takes neither --seconds nor --wait";
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"play", "--keep", "--wait"}, noWait},
      {{"play", "--seconds", "1", "--keep"}, noWait},
      {{"play", "--keep", "stop"},
       "play --keep leaves the card playing when the run ends: it comes last"},
  };
  for (const auto& c : cases) {
    const Result result = Ctl(c.args, DefaultCards());
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "tvfm-ctl: " + c.message + " (see tvfm-ctl --help)\n");
  }
}

class KeepPlayingRealCardTest : public RealCardsTest {};

// Reads the mute control after each run. The plain play leaves it at 1, so the 0 that follows
// shows that --keep skipped the mute at release. The stop is a run of its own, which must mute a
// receiver that an earlier run left sounding.
TEST_F(KeepPlayingRealCardTest, KeepLeavesTheReceiverUnmutedAndAStopMutesIt) {
  AddCard("0", {}, {.controls = AudioControls()});
  ASSERT_EQ(Ctl({"play"}).status, 0);
  EXPECT_EQ(Node("radio0").controls[V4L2_CID_AUDIO_MUTE].value, 1) << "the release mutes";

  const Result kept = Ctl({"play", "--keep"});
  EXPECT_EQ(kept.status, 0) << kept.err;
  EXPECT_EQ(Node("radio0").controls[V4L2_CID_AUDIO_MUTE].value, 0);

  EXPECT_EQ(Ctl({"stop"}).status, 0);
  EXPECT_EQ(Node("radio0").controls[V4L2_CID_AUDIO_MUTE].value, 1);
}

}  // namespace
