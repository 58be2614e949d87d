// A request of the desktop's media controls that the device fails is no success: the client
// gets an error, the run writes the failure's line and ends with status 1. On a session bus of
// the test's own, driven by playerctl from another thread while the run plays.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "session_bus_fixture.h"
#include "sound_reader.h"

namespace {

class MediaControlsFailureTest : public SessionBusTest {
 protected:
  // The frames that a recording's report gives, and that the file it names plays them all.
  static void ExpectFileOfReportedFrames(const Result& result, const std::string& file) {
    const std::size_t at = result.out.find("\nframes: ");
    ASSERT_NE(at, std::string::npos) << result.out;
    const std::size_t frames = std::stoul(result.out.substr(at + 9));
    EXPECT_GT(frames, 0u);
    const ReadSound sound = ReadSoundFile(file);
    EXPECT_TRUE(sound.opened);
    EXPECT_EQ(sound.Frames(), frames);
  }
};

TEST_F(MediaControlsFailureTest, ARequestThatTheDeviceFailsEndsThePlayWithItsLine) {
  const struct {
    const char* interface;
    const char* method;
    const char* args;  // of the call to fail
    int occurrence;    // the play's own come first
    const char* request;
    std::string line;
  } cases[] = {
      {"IKsPropertySet", "Set", "PROPSETID_TUNER, 4, 32, 56", 2, "next",
       "tvfm-ctl: seek: Sim TV Card: the device failed at 103.50 MHz (IKsPropertySet.Set: "
       "E_FAIL)\n"},
      {"IBasicAudio", "put_Volume", "", 2, "volume 1.0",
       "tvfm-ctl: volume: Sim TV Card: the volume stayed at level 9 instead of 16\n"},
  };
  const std::string replyFile = testing::TempDir() + "media_controls_reply";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request);
    Log().Clear();
    Log().ClearFaults();
    Log().FailCall(c.interface, c.method, platform::E_FAIL, c.occurrence, c.args);
    int requestStatus = -1;
    std::thread desktop = Desktop("playerctl -p tvfm " + std::string(c.request) + " 2>" + replyFile,
                                  0, &requestStatus);
    const Result result = Ctl({"play", "--seconds", "30"}, DefaultCards());
    desktop.join();
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "frequency: 103.40\nvolume: 9\nsignal: 2\n")
        << "nothing more reported as done";
    EXPECT_EQ(result.err, c.line);
    EXPECT_NE(requestStatus, 0);
    EXPECT_NE(FileText(replyFile).find("org.freedesktop.DBus.Error.Failed"), std::string::npos)
        << FileText(replyFile);
  }
}

// A recording ends the same way, with what it recorded reported and kept.
TEST_F(MediaControlsFailureTest, ARequestThatTheDeviceFailsEndsARecordingWithItsFile) {
  ScratchDirectory scratch;
  const std::string file = scratch.Path("radio.wav");
  Log().FailCall("IBasicAudio", "put_Volume", platform::E_FAIL, 2);
  std::thread desktop = Desktop("playerctl -p tvfm volume 1.0 2>/dev/null", 0.3);
  const Result result = Ctl({"play", "record", file, "--seconds", "30"}, DefaultCards());
  desktop.join();
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "tvfm-ctl: volume: Sim TV Card: the volume stayed at level 9 instead of 16\n");
  ExpectFileOfReportedFrames(result, file);
}

// After the desktop's Pause and Play, a card whose sound does not come back ends the recording
// with its line, what was recorded before the pause kept.
TEST_F(MediaControlsFailureTest, ARecordingWhoseSoundDoesNotComeBackAfterAPauseEnds) {
  ScratchDirectory scratch;
  const struct {
    const char* method;
    const char* args;  // record's own first call comes first
    const char* why;
  } cases[] = {
      {"GetSoundFormat", "", "its sound did not come back after the pause (E_FAIL)"},
      {"SetSoundSink", "sink", "its sound could not be taken after the pause (E_FAIL)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    Log().Clear();
    Log().ClearFaults();
    Log().FailCall("ICardSound", c.method, platform::E_FAIL, 2, c.args);
    const std::string file = scratch.Path(std::string(c.method) + ".wav");
    std::thread desktop = Desktop("playerctl -p tvfm pause; playerctl -p tvfm play", 0.3);
    const Result result = Ctl({"play", "record", file, "--seconds", "20"}, DefaultCards());
    desktop.join();
    EXPECT_EQ(result.status, 1);
    const std::string line =
        "tvfm-ctl: record: Sim TV Card: " + std::string(c.why) + "; " + file + " keeps ";
    EXPECT_EQ(result.err.substr(0, line.size()), line) << result.err;
    ExpectFileOfReportedFrames(result, file);
  }
}

}  // namespace
