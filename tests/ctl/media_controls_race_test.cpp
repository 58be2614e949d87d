// The desktop's Pause, Play, PlayPause and Stop sent together, without waiting for the replies
// (tools/mpris_calls): the recording goes on, or is paused, or ends, as the last of them asks,
// and its file plays every frame that it reports.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "session_bus_fixture.h"
#include "sound_reader.h"

namespace {

class MediaControlsRaceTest : public SessionBusTest {
 protected:
  ScratchDirectory scratch_;
};

std::string Calls(const std::string& methods, const std::string& replies) {
  return std::string(MPRIS_CALLS_PROGRAM) + " org.mpris.MediaPlayer2.tvfm " + methods + " >>" +
         replies;
}

std::size_t ReportedFrames(const std::string& out) {
  const std::size_t at = out.find("\nframes: ");
  return at == std::string::npos ? 0 : std::stoul(out.substr(at + 9));
}

TEST_F(MediaControlsRaceTest, TheLastOfCallsSentTogetherDecidesTheRecording) {
  const struct {
    const char* methods;
    bool endsPaused;  // then, after longer than a sound that stops may take, a Play of its own
  } cases[] = {
      {"Pause Play", false},      {"PlayPause PlayPause", false},
      {"Play Pause Play", false}, {"Pause Play Pause Play PlayPause PlayPause", false},
      {"Pause Play Pause", true}, {"PlayPause PlayPause PlayPause", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.methods);
    Log().Clear();
    const std::string file = scratch_.Path("raced.wav");
    const std::string replies = scratch_.Path("replies");
    std::remove(replies.c_str());
    std::string commands = "sleep 0.3; " + Calls(c.methods, replies);
    if (c.endsPaused) {
      commands +=
          "; sleep 2.5; playerctl -p tvfm status >>" + replies + "; " + Calls("Play", replies);
    }
    std::thread desktop = Desktop(commands);
    const Result result =
        Ctl({"play", "record", file, "--seconds", "2", "--force"}, DefaultCards());
    desktop.join();
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(ReportedFrames(result.out), 2u * 48000) << result.out;
    EXPECT_EQ(ReadSoundFile(file).Frames(), 2u * 48000);
    std::string expected;
    std::istringstream methods(c.methods);
    for (std::string method; methods >> method;) expected += method + ": ok\n";
    if (c.endsPaused) expected += "Paused\nPlay: ok\n";
    EXPECT_EQ(FileText(replies), expected);
  }
}

// A Stop among them ends the recording as a signal does, with a file that plays what it
// reports; what came after it in the same burst is not done.
TEST_F(MediaControlsRaceTest, AStopAmongCallsSentTogetherEndsTheRecording) {
  for (const char* methods : {"Pause Stop Play", "Pause Play Stop", "Stop PlayPause"}) {
    SCOPED_TRACE(methods);
    Log().Clear();
    const std::string file = scratch_.Path("stopped.wav");
    std::thread desktop = Desktop("sleep 0.3; " + Calls(methods, "/dev/null"));
    const Result result =
        Ctl({"play", "record", file, "--seconds", "20", "--force"}, DefaultCards());
    desktop.join();
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const std::size_t frames = ReportedFrames(result.out);
    EXPECT_GT(frames, 0u) << result.out;
    EXPECT_LT(frames, 20u * 48000);
    EXPECT_EQ(ReadSoundFile(file).Frames(), frames);
  }
}

}  // namespace
