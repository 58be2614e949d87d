// record on a V4L2 card: the sound that its loop captures, and a card whose sound does not pass
// through the computer.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include "real_cards_fixture.h"
#include "sound_reader.h"

namespace {

class RecordRealCardTest : public RealCardsTest {
 protected:
  void TearDown() override {
    ::unsetenv("TVFM_ALSA_CAPTURE");
    ::unsetenv("TVFM_ALSA_PLAYBACK");
    RealCardsTest::TearDown();
  }

  ScratchDirectory scratch_;
};

// Its sound leaves it by cable: nothing to record, and the line says what would make it so.
TEST_F(RecordRealCardTest, ACardWithoutACaptureDeviceOfItsOwnCannotBeRecorded) {
  AddCard("0");
  const std::string path = scratch_.Path("cable.wav");
  const Result result = Ctl({"play", "record", path, "--seconds", "1"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "frequency: 103.40\nvolume: 16\nsignal: 0\n");
  EXPECT_EQ(result.err,
            "tvfm-ctl: record: tv: its sound does not pass through the computer (it has no ALSA "
            "capture device of its own); set TVFM_ALSA_CAPTURE to the capture device that its "
            "audio cable feeds to record it\n");
  struct stat status {};
  EXPECT_NE(lstat(path.c_str(), &status), 0) << "no file is left";
}

// ALSA's null devices stand in for the card's capture device and the speakers: the loop's
// capture, period by period, becomes the file, while the card plays.
TEST_F(RecordRealCardTest, RecordsWhatTheSoundLoopCaptures) {
  ::setenv("TVFM_ALSA_CAPTURE", "null", 1);
  ::setenv("TVFM_ALSA_PLAYBACK", "null", 1);
  AddCard("0");
  const std::string path = scratch_.Path("looped.flac");
  const Result result = Ctl({"play", "record", path, "--seconds", "1"});
  EXPECT_EQ(result.status, 0) << result.err << result.platformErr;
  const ReadSound sound = ReadSoundFile(path);
  ASSERT_TRUE(sound.opened);
  EXPECT_EQ(sound.Frames(), static_cast<std::size_t>(sound.rate));
  EXPECT_NE(result.out.find("\nframes: " + std::to_string(sound.rate) +
                            "\nduration: 1.000\n"
                            "lost: 0\n"),
            std::string::npos)
      << result.out;
}

}  // namespace
