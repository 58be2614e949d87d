// record in the program itself: the signals that end a recording, a disk that fills, the limits
// of the process, and the progress that a terminal shows.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "address_sanitizer.h"
#include "other_readers.h"
#include "platform/sim/test_tone.h"
#include "program_runner.h"
#include "sound_reader.h"

namespace {

Program::Options Sim() {
  return {{{"TVFM_SIM", "1"}}};
}

// The frames that a report line "frames: N" gives; -1 without one.
std::string Slurp(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

long ReportedFrames(const std::string& out) {
  const std::size_t at = out.find("\nframes: ");
  return at == std::string::npos ? -1 : std::stol(out.substr(at + 9));
}

// The file's header gives the length of the frames that it plays, as libsndfile reads it and,
// where they are installed, soxi, sndfile-info and ffprobe.
void ExpectTheLengthInTheHeader(const std::string& path, const ReadSound& sound, bool soxReads) {
  EXPECT_EQ(sound.headerFrames, static_cast<long long>(sound.Frames()));
  if (!OtherReadersInstalled()) return;
  const double seconds = sound.Frames() / 48000.0;
  EXPECT_EQ(SndfileInfoFrames(path), static_cast<long>(sound.Frames()));
  // Ogg's readers count from the stream's granule positions, which Opus starts a little before
  // the sound (its pre-skip).
  EXPECT_NEAR(FfprobeSeconds(path).value_or(-1), seconds, 0.01);
  if (soxReads) {
    EXPECT_NEAR(SoxiSeconds(path).value_or(-1), seconds, 0.01);
  }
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

// A disk that fills, here the file-size limit as ulimit -f sets it (whose SIGXFSZ would end the
// process), ends the recording with status 1, its report and the reason; the file keeps the
// frames before it and says so in its header, as soxi, sndfile-info and ffprobe read it. The
// limits cut each format a second or two in.
TEST(RecordProgramTest, AFullDiskKeepsTheFramesBeforeItWithTheirLength) {
  ScratchDirectory scratch;
  const struct {
    const char* name;
    std::size_t limit;
    bool lossless;
    bool soxReads;  // Debian's sox has no Opus
  } cases[] = {
      {"full.wav", 200'000, true, true},
      {"full.flac", 100'000, true, true},
      {"full.ogg", 60'000, false, true},
      {"full.opus", 80'000, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = scratch.Path(c.name);
    Program::Options options = Sim();
    options.fileSizeLimit = c.limit;
    const Program::Exit exit =
        Program({"play", "record", path, "--seconds", "8"}, options).Finish();
    EXPECT_EQ(exit.signal, 0);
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
    ExpectTheLengthInTheHeader(path, sound, c.soxReads);
    if (!c.lossless) continue;
    for (std::size_t i = 0; i < sound.Frames(); ++i) {
      ASSERT_EQ(sound.samples[2 * i], sim::ToneSample(i)) << "frame " << i;
    }
  }
}

// The same on a disk that is really full: a small tmpfs, mounted in a mount namespace of the
// test's own (which needs root), where the recording ends with "No space left on device" and
// the file is copied out for the readers before the namespace goes.
TEST(RecordProgramTest, AFullFileSystemKeepsTheFramesBeforeItWithTheirLength) {
  if (geteuid() != 0 || std::system("unshare -m true 2>/dev/null") != 0) {
    GTEST_SKIP() << "a file system of the test's own needs root and mount namespaces";
  }
  ScratchDirectory scratch;
  const struct {
    const char* name;
    const char* size;
    bool soxReads;
  } cases[] = {
      {"full.wav", "400k", true},
      {"full.flac", "100k", true},
      {"full.ogg", "64k", true},
      {"full.opus", "80k", false},
  };
  const std::string mount = scratch.Path("mount");
  ASSERT_EQ(mkdir(mount.c_str(), 0700), 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = mount + "/" + c.name, copy = scratch.Path(c.name);
    const std::string out = scratch.Path("out"), err = scratch.Path("err");
    const std::string script = "mount -t tmpfs -o size=" + std::string(c.size) + " tvfm-full " +
                               mount + " && TVFM_SIM=1 " TVFM_CTL_PROGRAM " play record " + path +
                               " --seconds 20 >" + out + " 2>" + err + "; echo $? >>" + out +
                               "; cp " + path + " " + copy;
    ASSERT_EQ(std::system(("unshare -m sh -c '" + script + "'").c_str()), 0);
    const std::string report = Slurp(out), reason = Slurp(err);
    EXPECT_TRUE(report.ends_with("\n1\n")) << report << reason;
    const ReadSound sound = ReadSoundFile(copy);
    ASSERT_TRUE(sound.opened);
    EXPECT_GT(sound.Frames(), 0u);
    EXPECT_LT(sound.Frames(), 20u * 48000);
    EXPECT_EQ(ReportedFrames(report), static_cast<long>(sound.Frames())) << report;
    char duration[16];
    std::snprintf(duration, sizeof duration, "%.3f", sound.Frames() / 48000.0);
    EXPECT_EQ(reason, "tvfm-ctl: record: " + path + ": No space left on device; " + path +
                          " keeps " + duration + " s\n");
    ExpectTheLengthInTheHeader(copy, sound, c.soxReads);
  }
}

// A writer's thread that cannot start (its stack does not fit under ulimit -v) fails the run
// with one line and status 1, as every failed recording does, the card then stopped and its
// volume restored; the file made for the recording is not left behind.
TEST(RecordProgramTest, AWriterThatCannotStartFailsWithOneLineAndLeavesNoFile) {
#if defined(TVFM_ADDRESS_SANITIZER)
  GTEST_SKIP() << "AddressSanitizer needs far more address space than any limit here";
#endif
  ScratchDirectory scratch;
  const std::string path = scratch.Path("unstarted.wav");
  Program::Options options = Sim();
  // Each thread's stack is 1 GiB, in 512 MiB of address space: the program itself fits.
  options.stackLimit = std::size_t{1} << 30;
  options.addressSpaceLimit = std::size_t{512} << 20;
  const Program::Exit exit = Program({"play", "record", path, "--seconds", "1"}, options).Finish();
  EXPECT_EQ(exit.signal, 0) << exit.err;
  EXPECT_EQ(exit.status, 1);
  EXPECT_EQ(exit.out, "frequency: 103.40\nvolume: 9\nsignal: 2\n");
  EXPECT_EQ(exit.err, "tvfm-ctl: record: " + path +
                          ": cannot start the thread that writes it (Resource temporarily "
                          "unavailable)\n");
  struct stat status {};
  EXPECT_NE(lstat(path.c_str(), &status), 0) << "no file left";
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
