#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/v4l2/rds_decoder.h"

namespace {

constexpr const char* kChildVariable = "TVFM_TEST_RDS_ON_DEMAND_CHILD";

std::string ReadAll(const std::filesystem::path& path) {
  std::ostringstream text;
  text << std::ifstream(path).rdbuf();
  return text.str();
}

// As for ALSA's library: in a process of its own, started with a libv4l2rds.so.0 that does not
// load first on the path. There no decoder is made, which a read of RDS takes as a card without
// it, and standard error gets one line, once, that says what is missing.
TEST(RdsOnDemandTest, WithoutTheLibraryNoDecoderIsMadeAfterOneLineThatSaysWhatIsMissing) {
  if (std::getenv(kChildVariable)) {
    EXPECT_EQ(v4l2::RdsDecoder::Create(), nullptr);
    EXPECT_EQ(v4l2::RdsDecoder::Create(), nullptr);
    return;
  }
  // With the library, a decoder is made.
  EXPECT_NE(v4l2::RdsDecoder::Create(), nullptr);
  const std::filesystem::path folder =
      std::filesystem::path(testing::TempDir()) / "tvfm-rds-on-demand-test";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "libv4l2rds.so.0");  // empty: the dynamic linker refuses it
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string command = "env LD_LIBRARY_PATH='" + folder.string() + "' " + kChildVariable +
                              "=1 '" + self + "' --gtest_filter=RdsOnDemandTest.* >'" +
                              (folder / "out").string() + "' 2>'" + (folder / "err").string() + "'";
  const int status = std::system(command.c_str());
  const std::string out = ReadAll(folder / "out");
  const std::string err = ReadAll(folder / "err");
  std::filesystem::remove_all(folder);

  EXPECT_EQ(status, 0) << out;
  const std::string start =
      "tvfm: rds: cannot load libv4l2rds (" + folder.string() + "/libv4l2rds.so.0: ";
  const std::string end = "); install libv4l2rds0 to read the stations' names\n";
  EXPECT_TRUE(err.starts_with(start) && err.ends_with(end)) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

}  // namespace
