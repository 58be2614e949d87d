// The recorder between the card's sound thread and the file: a writer that falls behind makes
// the sound thread lose frames, never wait, and every frame is either written or counted lost.
#include "ctl/recording/recorder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <vector>

#include "sound_reader.h"

namespace {

TEST(RecorderTest, AWriterThatFallsBehindLosesFramesThatAreCounted) {
  ScratchDirectory scratch;
  const std::string path = scratch.Path("behind.flac");
  std::string error;
  ctl::SoundFile file =
      ctl::SoundFile::Create(path, ctl::FileFormat::Flac, 48000, 2, true, {}, &error);
  ASSERT_TRUE(file.IsOpen()) << error;
  ctl::Recorder recorder(std::move(file), {48000, 2}, std::nullopt);

  // Six seconds delivered before the writer has begun, which is as far behind as it can be:
  // more than the ring holds.
  std::vector<std::int16_t> period(960 * 2);
  for (std::size_t i = 0; i < period.size(); ++i) period[i] = static_cast<std::int16_t>(i * 31);
  constexpr int kPeriods = 300;
  for (int i = 0; i < kPeriods; ++i) recorder.Deliver(period.data(), 960);
  EXPECT_EQ(recorder.FramesCaptured(), kPeriods * 960u);
  EXPECT_GT(recorder.FramesLost(), 0u);

  // The writer writes what the ring kept, and no more.
  ASSERT_EQ(recorder.Start(), "");
  EXPECT_EQ(recorder.Finish(), "");
  EXPECT_EQ(recorder.FramesWritten() + recorder.FramesLost(), kPeriods * 960u);
  EXPECT_GT(recorder.FramesWritten(), 0u);
  EXPECT_EQ(ReadSoundFile(path).Frames(), recorder.FramesWritten());
}

TEST(RecorderTest, TakesNoFrameBeyondItsLimit) {
  ScratchDirectory scratch;
  const std::string path = scratch.Path("limit.wav");
  std::string error;
  ctl::SoundFile file =
      ctl::SoundFile::Create(path, ctl::FileFormat::Wav, 48000, 1, false, {}, &error);
  ASSERT_TRUE(file.IsOpen()) << error;
  ctl::Recorder recorder(std::move(file), {48000, 1}, 1000);
  ASSERT_EQ(recorder.Start(), "");
  std::vector<std::int16_t> period(960);
  for (std::size_t i = 0; i < period.size(); ++i) period[i] = static_cast<std::int16_t>(i);
  recorder.Deliver(period.data(), 960);
  EXPECT_FALSE(recorder.Complete());
  recorder.Deliver(period.data(), 960);
  EXPECT_TRUE(recorder.Complete());
  recorder.Deliver(period.data(), 960);
  EXPECT_EQ(recorder.Finish(), "");
  EXPECT_EQ(recorder.FramesWritten(), 1000u);
  EXPECT_EQ(recorder.FramesLost(), 0u);

  const ReadSound sound = ReadSoundFile(path);
  ASSERT_EQ(sound.Frames(), 1000u);
  for (std::size_t i = 0; i < 1000; ++i) {
    EXPECT_EQ(sound.samples[i], static_cast<std::int16_t>(i % 960)) << i;
  }
}

}  // namespace

namespace {

// Frames that the device missed (a capture overrun) count as lost, and leave no hole in the
// file: the frames recorded still make up the length asked for.
TEST(RecorderTest, FramesThatTheDeviceMissedAreLostButTheLengthIsKept) {
  ScratchDirectory scratch;
  const std::string path = scratch.Path("gap.wav");
  std::string error;
  ctl::SoundFile file =
      ctl::SoundFile::Create(path, ctl::FileFormat::Wav, 48000, 1, false, {}, &error);
  ASSERT_TRUE(file.IsOpen()) << error;
  ctl::Recorder recorder(std::move(file), {48000, 1}, 1920);
  ASSERT_EQ(recorder.Start(), "");
  const std::vector<std::int16_t> period(960, 7);
  recorder.Deliver(period.data(), 960);
  recorder.Missed(480);
  recorder.Deliver(period.data(), 960);
  EXPECT_TRUE(recorder.Complete());
  recorder.Missed(480);  // after the recording's end: nothing of it
  EXPECT_EQ(recorder.Finish(), "");
  EXPECT_EQ(recorder.FramesWritten(), 1920u);
  EXPECT_EQ(recorder.FramesMissed(), 480u);
  EXPECT_EQ(recorder.FramesLost(), 480u);
  EXPECT_EQ(ReadSoundFile(path).Frames(), 1920u);
}

}  // namespace

namespace {

// What appears at the path after record's checks and before the file is made is opened without
// waiting for a reader, refused, and left where it is.
TEST(SoundFileTest, RefusesAFifoWithoutWaitingAndLeavesIt) {
  ScratchDirectory scratch;
  const std::string path = scratch.Path("late.wav");
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  std::string error;
  const ctl::SoundFile file =
      ctl::SoundFile::Create(path, ctl::FileFormat::Wav, 48000, 2, true, {}, &error);
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(error, "not a regular file");
  struct stat status {};
  EXPECT_TRUE(lstat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode));
}

}  // namespace
