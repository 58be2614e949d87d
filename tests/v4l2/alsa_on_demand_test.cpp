#include <alsa/asoundlib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr const char* kChildVariable = "TVFM_TEST_ALSA_ON_DEMAND_CHILD";

std::string ReadAll(const std::filesystem::path& path) {
  std::ostringstream text;
  text << std::ifstream(path).rdbuf();
  return text.str();
}

// The dynamic linker reads the library path when a process starts, so the case runs in a
// process of its own: this test program again, started with a libasound.so.2 that does not
// load first on the path. There every ALSA call fails as "no such library", and standard error
// gets one line, once, that says what is missing.
TEST(AlsaOnDemandTest, WithoutTheLibraryTheCallsFailAfterOneLineThatSaysWhatIsMissing) {
  if (std::getenv(kChildVariable)) {
    snd_pcm_t* pcm = nullptr;
    EXPECT_EQ(snd_pcm_open(&pcm, "default", SND_PCM_STREAM_CAPTURE, SND_PCM_NONBLOCK), -ENOENT);
    EXPECT_EQ(snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK), -ENOENT);
    return;
  }
  const std::filesystem::path folder =
      std::filesystem::path(testing::TempDir()) / "tvfm-alsa-on-demand-test";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "libasound.so.2");  // empty: the dynamic linker refuses it
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string command = "env LD_LIBRARY_PATH='" + folder.string() + "' " + kChildVariable +
                              "=1 '" + self + "' --gtest_filter=AlsaOnDemandTest.* >'" +
                              (folder / "out").string() + "' 2>'" + (folder / "err").string() + "'";
  const int status = std::system(command.c_str());
  const std::string out = ReadAll(folder / "out");
  const std::string err = ReadAll(folder / "err");
  std::filesystem::remove_all(folder);

  EXPECT_EQ(status, 0) << out;
  // The reason is the dynamic linker's, such as "file too short".
  const std::string start =
      "tvfm: sound: cannot load ALSA's library (" + folder.string() + "/libasound.so.2: ";
  const std::string end = "); install libasound2 to hear cards whose sound is looped\n";
  EXPECT_TRUE(err.starts_with(start) && err.ends_with(end)) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

}  // namespace
