// record: the playing card's sound to a file, each way the recording can end leaving a file
// that plays, and the refusals that come before the card is touched.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <future>
#include <map>
#include <thread>

#include "ctl_fixture.h"
#include "other_readers.h"
#include "platform/sim/test_tone.h"
#include "sound_reader.h"

namespace {

// Gives each test its own scratch_, since gtest builds a new fixture object for every test. The
// tests run a whole command line through Ctl on simulated cards, then judge it from outside: by
// status, output and logged calls, and by reading the file back with ReadSoundFile.
class RecordTest : public CtlTest {
 protected:
  ScratchDirectory scratch_;
};

// Fits only a stereo recording at 48000 frames a second that lost nothing, as those values are
// fixed in the text. The caller gives the duration as printed, and it must agree with the frames:
// 48000 goes with "1.000".
std::string FileReport(const std::string& path, const std::string& format, int frames,
                       const std::string& duration) {
  return "file: " + path + "\nformat: " + format +
         "\nrate: 48000\nchannels: 2\nframes: " + std::to_string(frames) +
         "\nduration: " + duration + "\nlost: 0\n";
}

// Every frame of a lossless recording is the simulated card's tone, from its first frame on.
void ExpectTheTone(const ReadSound& sound) {
  // The loop indexes interleaved stereo, so frame 5 is samples 10 and 11; with one channel it
  // would read past the end. An ASSERT here leaves only this helper, not the calling test. A sound
  // without frames passes, so callers check the count themselves.
  ASSERT_EQ(sound.channels, 2);
  for (std::size_t i = 0; i < sound.Frames(); ++i) {
    ASSERT_EQ(sound.samples[2 * i], sim::ToneSample(i)) << "frame " << i;
    ASSERT_EQ(sound.samples[2 * i + 1], sim::ToneSample(i)) << "frame " << i;
  }
}

bool Exists(const std::string& path) {
  struct stat status {};
  // lstat does not follow links, so a link left behind counts as existing even when its target is
  // gone.
  return lstat(path.c_str(), &status) == 0;
}

TEST_F(RecordTest, WritesTheCardsSoundInTheFormatThatTheNameAsks) {
  // The upper-case name shows that the extension's case does not matter. Vorbis and Opus do not
  // give back the exact samples, so their rows are checked by frame count and frequency only.
  const struct {
    const char* name;
    const char* format;
    bool lossless;
  } cases[] = {
      {"tone.wav", "wav", true},
      {"tone.flac", "flac", true},
      {"tone.ogg", "ogg", false},
      {"TONE.OPUS", "opus", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The SetSoundSink check below expects exactly one call, so calls logged for the previous
    // format must not be counted.
    Log().Clear();
    const std::string path = scratch_.Path(c.name);
    const Result result = Ctl({"play", "record", path, "--seconds", "1"}, DefaultCards());
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "frequency: 103.40\nvolume: 9\nsignal: 2\n" +
                              FileReport(path, c.format, 48000, "1.000"));
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(ArgsOf("ICardSound", "SetSoundSink"), std::vector<std::string>{"sink"});

    const ReadSound sound = ReadSoundFile(path);
    ASSERT_TRUE(sound.opened);
    EXPECT_EQ(sound.rate, 48000);
    // The count is exact for the lossy formats too: padding that a codec adds must not show up as
    // extra sound.
    EXPECT_EQ(sound.Frames(), 48000u);
    EXPECT_NEAR(sound.Frequency(), sim::kToneHz, 5);
    if (c.lossless) ExpectTheTone(sound);
  }
  // The card can still be looked up after Ctl returns, so this reads the state that the last run
  // left.
  EXPECT_FALSE(sim::Cards().at(0)->running) << "the run's end releases the graph";
}

// Gives the local day, not the UTC one, or an empty string if the time cannot be converted. The
// day takes 10 characters and the closing zero, which fits in 16.
std::string Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  char day[16] = "";
  if (localtime_r(&now, &local)) std::strftime(day, sizeof day, "%Y-%m-%d", &local);
  return day;
}

// Each file says what it holds, as ffprobe reads it: the station's name, or without one its
// frequency, the day it was recorded and the program that recorded it.
TEST_F(RecordTest, TheFileNamesTheStationTheDayAndTheProgram) {
  if (!OtherReadersInstalled()) GTEST_SKIP() << "no ffprobe (scripts/install-packages test)";
  const struct {
    const char* name;
    // The commands that run ahead of record decide the title: after a plain play no station name
    // has been read, so the frequency stands in, while tuning to 104 and running rds supplies the
    // name.
    std::vector<std::string> before;
    const char* title;
  } cases[] = {
      {"plain.wav", {"play"}, "103.40 MHz"},
      {"named.wav", {"tune", "104", "play", "rds"}, "Sim FM"},
      {"named.flac", {"tune", "104", "play", "rds"}, "Sim FM"},
      {"plain.ogg", {"play"}, "103.40 MHz"},
      {"named.opus", {"tune", "104", "play", "rds"}, "Sim FM"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = scratch_.Path(c.name);
    std::vector<std::string> args = c.before;
    args.insert(args.end(), {"record", path, "--seconds", "1"});
    // The day is taken on both sides of the run, because one that starts just before midnight may
    // be dated with either day.
    const std::string before = Today();
    const Result result = Ctl(args, DefaultCards());
    const std::string after = Today();
    ASSERT_EQ(result.status, 0) << result.err;
    // Not const, because operator[] adds an empty entry for a missing tag; the comparison then
    // fails with a message instead of an exception.
    std::map<std::string, std::string> tags = FfprobeTags(path);
    EXPECT_EQ(tags["title"], c.title);
    EXPECT_TRUE(tags["date"] == before || tags["date"] == after) << tags["date"];
    // WAV's ISFT and Opus's ENCODER are FFmpeg's "encoder"; the library adds its own name.
    const std::string program = "tvfm-ctl " TVFM_VERSION " (";
    EXPECT_TRUE(tags["software"].starts_with(program) || tags["encoder"].starts_with(program))
        << "software: " << tags["software"] << ", encoder: " << tags["encoder"];
  }
}

// The card keeps playing while it records, and after it, for the commands that follow.
TEST_F(RecordTest, TheCardPlaysOnAfterARecordingOfSomeSeconds) {
  const std::string first = scratch_.Path("first.wav"), second = scratch_.Path("second.wav");
  // Zero seconds is a valid length that ends at once, so two recordings with a seek between them
  // fit in one quick run.
  const Result result = Ctl({"--json", "play", "record", first, "--seconds", "0", "seek", "up",
                             "record", second, "--seconds", "0"},
                            DefaultCards());
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.out.find("{\"command\": \"record\", \"file\": \"" + first +
                            "\", \"format\": \"wav\", \"rate\": 48000, \"channels\": 2, "
                            "\"frames\": 0, \"duration\": 0.000, \"lost\": 0}, "
                            "{\"command\": \"seek\""),
            std::string::npos)
      << result.out;
  // No Stop in the log of the whole run means that neither recording halted the graph before the
  // next command.
  EXPECT_EQ(ArgsOf("IMediaControl", "Stop").size(), 0u);
  for (const std::string& path : {first, second}) {
    const ReadSound sound = ReadSoundFile(path);
    EXPECT_TRUE(sound.opened) << path;
    // A recording without frames must still leave a file with a header that a reader can open.
    EXPECT_EQ(sound.Frames(), 0u);
  }
}

TEST_F(RecordTest, RefusesAFileThatCannotBeMadeBeforeTheCardIsTouched) {
  const std::string existing = scratch_.Path("existing.wav");
  std::ofstream(existing) << "not a recording";
  const std::string plain = scratch_.Path("plain");
  std::ofstream(plain) << "a file";
  // The folder's name ends in .wav so that it gets past the extension check and is refused for
  // being a directory.
  const std::string directory = scratch_.Path("folder.wav");
  mkdir(directory.c_str(), 0755);
  // A FIFO that no one reads, and a device node (/dev/null's numbers) of the test's own, also
  // behind a link: neither is written, waited on or removed, with --force or without.
  const std::string fifo = scratch_.Path("fifo.wav"), fifoLink = scratch_.Path("link.flac");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  ASSERT_EQ(symlink(fifo.c_str(), fifoLink.c_str()), 0);
  const std::string device = scratch_.Path("null.ogg");
  // Making a device node needs privileges. Without them these cases are left out and the test
  // still runs the others.
  const bool madeDevice = mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
  const std::string notRegular = " is not a regular file (record writes only to one)";
  // Each pair holds the arguments after record and the message expected. For the link the message
  // names the link as it was typed, not the FIFO behind it.
  std::vector<std::pair<std::vector<std::string>, std::string>> special = {
      {{fifo}, fifo + notRegular},
      {{fifo, "--force"}, fifo + notRegular},
      {{fifoLink, "--force"}, fifoLink + notRegular},
  };
  if (madeDevice) {  // as root only
    special.push_back({{device}, device + notRegular});
    special.push_back({{device, "--force"}, device + notRegular});
  }
  struct Case {
    std::vector<std::string> record;
    std::string message;
  };
  std::vector<Case> cases = {
      {{existing}, existing + " exists (--force replaces it)"},
      {{directory, "--force"}, directory + " is a directory"},
      {{scratch_.Path("none/x.flac")},
       scratch_.Path("none/x.flac") + ": cannot write in " + scratch_.Path("none") +
           " (No such file or directory)"},
      {{plain + "/x.wav"}, plain + "/x.wav: cannot write in " + plain + " (Not a directory)"},
  };
  for (const auto& [record, message] : special) cases.push_back({record, message});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    Log().Clear();
    // play stands before record, yet the output must be empty and the log too: the file is checked
    // before the first command runs, not when record's turn comes.
    std::vector<std::string> args = {"play", "record"};
    args.insert(args.end(), c.record.begin(), c.record.end());
    const Result result = Ctl(args, DefaultCards());
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "tvfm-ctl: record: " + c.message + "\n");
    EXPECT_TRUE(Log().Records().empty()) << "no device was touched";
  }
  // A refusal must also leave things as they were. The text has no line end, so getline reads the
  // file to its end.
  std::string kept;
  std::getline(std::ifstream(existing), kept);
  EXPECT_EQ(kept, "not a recording");
  struct stat status {};
  EXPECT_TRUE(lstat(fifo.c_str(), &status) == 0 && S_ISFIFO(status.st_mode));
  // Only lstat can see the link itself; stat would follow it and report the FIFO.
  EXPECT_TRUE(lstat(fifoLink.c_str(), &status) == 0 && S_ISLNK(status.st_mode));
  if (madeDevice) {
    EXPECT_TRUE(lstat(device.c_str(), &status) == 0 && S_ISCHR(status.st_mode));
  }

  // With --json the refusal is expected as an error object in the standard output, still with
  // status 1.
  const Result json = Ctl({"--json", "play", "record", existing}, DefaultCards());
  EXPECT_EQ(json.status, 1);
  EXPECT_NE(json.out.find("\"error\": {\"command\": \"record\", \"message\": \"" + existing +
                          " exists (--force replaces it)\"}"),
            std::string::npos)
      << json.out;
}

TEST_F(RecordTest, ForceReplacesAnExistingFile) {
  const std::string path = scratch_.Path("again.flac");
  std::ofstream(path) << "an older file";
  const Result result = Ctl({"play", "record", path, "--force", "--seconds", "1"}, DefaultCards());
  EXPECT_EQ(result.status, 0) << result.err;
  const ReadSound sound = ReadSoundFile(path);
  ASSERT_TRUE(sound.opened);
  EXPECT_EQ(sound.Frames(), 48000u);
  // The tone must match from frame 0, so nothing of the older text may remain at the start of the
  // sound.
  ExpectTheTone(sound);
}

TEST_F(RecordTest, UsageErrors) {
  const std::string extensions =
      "record writes .wav, .flac, .ogg (Vorbis) or .opus files; the file name's extension "
      "chooses";
  const std::string seconds =
      "record --seconds needs a number of seconds, 0 or more, with at most three decimals (4.5)";
  // The value after --seconds is not mistaken for a file name, and the extension is sought in the
  // last part of the path only, so dir.wav/radio has none. 0.0005 is refused for its fourth
  // decimal.
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"play", "record"}, "record needs the file to write"},
      {{"play", "record", "--seconds", "2"}, "record needs the file to write"},
      {{"play", "record", "radio.mp3"}, extensions},
      {{"play", "record", "radio"}, extensions},
      {{"play", "record", "dir.wav/radio"}, extensions},
      {{"play", "record", "r.wav", "--seconds"}, seconds},
      {{"play", "record", "r.wav", "--seconds", "-1"}, seconds},
      {{"play", "record", "r.wav", "--seconds", "0.0005"}, seconds},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const Result result = Ctl(c.args, DefaultCards());
    // Status 2 marks a command line that is wrong in itself; a run that fails later ends with 1.
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "tvfm-ctl: " + c.message + " (see tvfm-ctl --help)\n");
  }
}

// Before any play, record starts the receiver as play does; after a stop the card is not
// playing, and nothing is recorded.
TEST_F(RecordTest, NeedsAPlayingCardAndLeavesNoFileWithout) {
  const std::string path = scratch_.Path("silence.wav");
  const Result stopped = Ctl({"play", "stop", "record", path, "--seconds", "1"}, DefaultCards());
  EXPECT_EQ(stopped.status, 1);
  EXPECT_EQ(stopped.err,
            "tvfm-ctl: record: Sim TV Card: the card is not playing (for example: tvfm-ctl "
            "play record FILE)\n");
  EXPECT_FALSE(Exists(path));

  const std::string played = scratch_.Path("played.wav");
  const Result started = Ctl({"record", played, "--seconds", "0.25"}, DefaultCards());
  EXPECT_EQ(started.status, 0) << started.err;
  // The output begins with the file's report: a receiver that record starts by itself prints none
  // of the frequency, volume and signal lines that the play command prints.
  EXPECT_TRUE(started.out.starts_with("file: " + played + "\n")) << started.out;
  EXPECT_EQ(ReadSoundFile(played).Frames(), 12000u)
      << "a quarter of a second at 48000 frames a second";
}

TEST_F(RecordTest, AFailedSoundRequestFailsTheRunAndLeavesNoFile) {
  const std::string path = scratch_.Path("failed.wav");
  const struct {
    const char* method;
    std::string message;
  } cases[] = {
      {"GetSoundFormat", "its sound did not answer (E_FAIL)"},
      {"SetSoundSink", "its sound could not be taken (E_FAIL)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    // Only this case's fault may be set, or a failing GetSoundFormat could hide the SetSoundSink
    // case that follows.
    Log().ClearFaults();
    Log().FailCall("ICardSound", c.method, platform::E_FAIL);
    const Result result = Ctl({"play", "record", path, "--seconds", "1"}, DefaultCards());
    EXPECT_EQ(result.status, 1);
    // play has already succeeded and reported when the sound request fails, so its lines stay in
    // the output.
    EXPECT_EQ(result.out, "frequency: 103.40\nvolume: 9\nsignal: 2\n");
    EXPECT_EQ(result.err, "tvfm-ctl: record: Sim TV Card: " + c.message + "\n");
    EXPECT_FALSE(Exists(path));
  }
  Log().ClearFaults();
}

// Whichever call fails, the run either fails with one line that says why, or records as it
// does without a fault.
TEST_F(RecordTest, EveryFailedCallFailsTheRunWithOneLineOrChangesNothing) {
  const std::string path = scratch_.Path("swept.wav");
  // Every run writes to the same path, so --force keeps the file of an earlier run from being the
  // reason for a failure, and zero seconds keeps the many runs short.
  const std::vector<std::string> args = {"play", "record", path, "--seconds", "0", "--force"};
  // A run without faults must work first, otherwise the sweep would have nothing sound to compare
  // with.
  ASSERT_EQ(Ctl(args, DefaultCards()).status, 0);
  ASSERT_TRUE(ReadSoundFile(path).opened);
  ExpectEachFailedCallFailsWithOneLineOrChangesNothing<bool>(
      args, [&] { return ReadSoundFile(path).opened; });
}

// A card taken away while it records ends the recording with status 1; the file plays up to
// the last frame that the card gave.
TEST_F(RecordTest, ACardThatGoesLeavesAFileThatPlays) {
  const std::string path = scratch_.Path("gone.wav");
  // The card exists only once ctl::Main has called the function that installs it, so the promise
  // hands it to the unplugging thread, which waits until then.
  std::promise<std::shared_ptr<sim::Card>> installed;
  std::thread unplug([card = installed.get_future(), path]() mutable {
    const std::shared_ptr<sim::Card> taken = card.get();
    // Once some sound has reached the file (its header is rewritten once a second).
    for (int i = 0; i < 500 && ReadSoundFile(path).Frames() == 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    taken->present = false;
  });
  ctl::StringOutput out, err;
  // Calls ctl::Main directly, because the test needs a step of its own between installing the
  // cards and recording. Install must come first, as Cards().at(0) is the card that it adds.
  const int status = ctl::Main({"play", "record", path}, out, err, [&] {
    Install(DefaultCards());
    installed.set_value(sim::Cards().at(0));
    return std::string();
  });
  // The join comes before any ASSERT: an early return with the thread still joinable would end the
  // whole test program.
  unplug.join();
  EXPECT_EQ(status, 1);
  const ReadSound sound = ReadSoundFile(path);
  ASSERT_TRUE(sound.opened);
  ASSERT_GT(sound.Frames(), 0u);
  // Nobody can tell beforehand how many frames arrive before the card goes, so the expected report
  // is worked out from the file: 60000 frames would give "1.250". That makes the report, the
  // message and the file agree with each other.
  const int frames = static_cast<int>(sound.Frames());
  char duration[16];
  std::snprintf(duration, sizeof duration, "%.3f", frames / 48000.0);
  EXPECT_EQ(out.str(), "frequency: 103.40\nvolume: 9\nsignal: 2\n" +
                           FileReport(path, "wav", frames, duration));
  EXPECT_EQ(err.str(),
            "tvfm-ctl: record: Sim TV Card: the device stopped answering while "
            "recording; " +
                path + " keeps " + duration + " s (simulated card: No such device)\n");
  ExpectTheTone(sound);
}

}  // namespace
