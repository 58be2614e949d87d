// record in the program itself: the signals that end a recording, a disk that fills, and the
// progress that a terminal shows.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/sim/test_tone.h"
#include "program_runner.h"
#include "sound_reader.h"

namespace {

Program::Options Sim() {
  return {{{"TVFM_SIM", "1"}}};
}

// The frames that a report line "frames: N" gives; -1 without one.
long ReportedFrames(const std::string& out) {
  const std::size_t at = out.find("\nframes: ");
  return at == std::string::npos ? -1 : std::stol(out.substr(at + 9));
}

// Waits until the file plays at least some frames (a WAV header is rewritten once a second).
bool WaitForSound(const std::string& path) {
  for (int i = 0; i < 500; ++i) {
    if (ReadSoundFile(path).Frames() > 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// Recording until stopped is the normal use: each of the three signals ends it with status 0,
// and the file plays to the last frame that it reports.
TEST(RecordProgramTest, ASignalEndsTheRecordingWithAFileThatPlays) {
  ScratchDirectory scratch;
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    const std::string path = scratch.Path("until-" + std::to_string(signal) + ".wav");
    Program program({"play", "record", path}, Sim());
    ASSERT_TRUE(WaitForSound(path));
    program.Signal(signal);
    const Program::Exit exit = program.Finish();
    EXPECT_EQ(exit.status, 0) << exit.err;
    EXPECT_EQ(exit.err, "");
    const ReadSound sound = ReadSoundFile(path);
    ASSERT_TRUE(sound.opened);
    EXPECT_GT(sound.Frames(), 0u);
    EXPECT_EQ(ReportedFrames(exit.out), static_cast<long>(sound.Frames())) << exit.out;
    EXPECT_NE(exit.out.find("\nlost: 0\n"), std::string::npos);
  }
}

// A disk that fills (here the file size limit, as ulimit -f sets it) ends the recording with
// status 1 and the reason; the file keeps the frames before it, and plays.
TEST(RecordProgramTest, AFullDiskKeepsTheFramesBeforeIt) {
  ScratchDirectory scratch;
  for (const char* name : {"full.wav", "full.flac"}) {
    SCOPED_TRACE(name);
    const std::string path = scratch.Path(name);
    Program::Options options = Sim();
    options.fileSizeLimit = 20'000;
    options.ignoredSignals = {SIGXFSZ};  // a write past the limit fails, as on a full disk
    const Program::Exit exit =
        Program({"play", "record", path, "--seconds", "8"}, options).Finish();
    EXPECT_EQ(exit.status, 1);
    const ReadSound sound = ReadSoundFile(path);
    ASSERT_TRUE(sound.opened);
    EXPECT_GT(sound.Frames(), 0u);
    EXPECT_LT(sound.Frames(), 8u * 48000);
    EXPECT_EQ(ReportedFrames(exit.out), static_cast<long>(sound.Frames())) << exit.out;
    char duration[16];
    std::snprintf(duration, sizeof duration, "%.3f", sound.Frames() / 48000.0);
    EXPECT_EQ(exit.err, "tvfm-ctl: record: " + path + ": File too large; " + path + " keeps " +
                            duration + " s\n");
    for (std::size_t i = 0; i < sound.Frames(); ++i) {
      ASSERT_EQ(sound.samples[2 * i], sim::ToneSample(i)) << "frame " << i;
    }
  }
}

// Once a second, on a terminal, the time recorded and the size written, rewritten in place;
// nothing of the kind when standard error is not a terminal.
TEST(RecordProgramTest, ShowsProgressOnATerminalOnly) {
  ScratchDirectory scratch;
  Program::Options terminal = Sim();
  terminal.errorOnTerminal = true;
  const std::string watched = scratch.Path("watched.wav");
  const Program::Exit shown =
      Program({"play", "record", watched, "--seconds", "2"}, terminal).Finish();
  EXPECT_EQ(shown.status, 0) << shown.err;
  // The line comes once a second of the clock, and shows the whole seconds of sound recorded
  // by then, which a loaded machine delivers a little late: 0:00 or 0:01 at the first.
  const std::string start = "\rrecording " + watched + ": 0:0";
  ASSERT_TRUE(shown.err.starts_with(start)) << shown.err;
  EXPECT_NE(std::string("01").find(shown.err.at(start.size())), std::string::npos) << shown.err;
  EXPECT_EQ(shown.err.find(" recorded, "), start.size() + 1) << shown.err;
  EXPECT_NE(shown.err.find(" kB written\x1b[K"), std::string::npos) << shown.err;
  EXPECT_TRUE(shown.err.ends_with("\x1b[K\n")) << shown.err;

  const Program::Exit piped =
      Program({"play", "record", scratch.Path("piped.wav"), "--seconds", "2"}, Sim()).Finish();
  EXPECT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(piped.err, "");
}

}  // namespace
