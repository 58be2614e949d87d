#include <alsa/asoundlib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "without_library.h"

namespace {

// Without ALSA's library every ALSA call fails as "no such library", and standard error gets
// one line, once, that says what is missing.
TEST(AlsaOnDemandTest, WithoutTheLibraryTheCallsFailAfterOneLineThatSaysWhatIsMissing) {
  if (test_support::InProcessWithoutLibrary()) {
    snd_pcm_t* pcm = nullptr;
    EXPECT_EQ(snd_pcm_open(&pcm, "default", SND_PCM_STREAM_CAPTURE, SND_PCM_NONBLOCK), -ENOENT);
    EXPECT_EQ(snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK), -ENOENT);
    return;
  }
  const auto run = test_support::RunCurrentTestWithoutLibrary("libasound.so.2");
  EXPECT_EQ(run.status, 0) << run.out;
  // The reason is the dynamic linker's, such as "file too short".
  const std::string start = "tvfm: sound: cannot load ALSA's library (" + run.library + ": ";
  const std::string end = "); install libasound2 to hear cards whose sound is looped\n";
  EXPECT_TRUE(run.err.starts_with(start) && run.err.ends_with(end)) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

}  // namespace
