/*
 * Checks ParseSetting on values that point to a file with "@" and on plain descriptions. Each test
 * writes its files into a folder named after itself, passes "@" and the path, and compares the
 * devices or the exact error text. The fixture makes the folder before the test body and removes
 * it with everything in it afterwards, so the special files made for the error cases go too.
 */
#include "platform/sim/sim_setting.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/sysmacros.h>
#endif

#include <filesystem>
#include <fstream>
#include <vector>

namespace {

using sim::ParseSetting;

// A file of the test's own, removed again at the end.
class SimSettingTest : public testing::Test {
 protected:
  SimSettingTest()
      : folder_(std::filesystem::path(testing::TempDir()) /
                ("tvfm-sim-setting-" +
                 std::string(testing::UnitTest::GetInstance()->current_test_info()->name()))) {
    std::filesystem::create_directories(folder_);
  }
  ~SimSettingTest() override { std::filesystem::remove_all(folder_); }

  // The temporary stream closes at the end of its statement, so the file is complete before its
  // path is returned; binary mode keeps each line break a single byte.
  std::string Write(const std::string& name, const std::string& text) {
    const std::filesystem::path path = folder_ / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }

  std::filesystem::path folder_;
};

TEST_F(SimSettingTest, AtPathReadsTheDescriptionFromTheFile) {
  // The file holds "\;", which keeps the semicolon in the name instead of starting a new device,
  // and 88.0@3 becomes the station {88'000'000, 3}.
  const std::string path = Write("cards", "tuner:Card\\; A,fm=88.0@3;camera:Cam\n");
  const auto parsed = ParseSetting("@" + path);
  ASSERT_EQ(parsed.error, "");
  ASSERT_EQ(parsed.devices.size(), 2u);
  EXPECT_EQ(parsed.devices[0].friendlyName, u"Card; A");
  EXPECT_EQ(parsed.devices[0].stations, (std::vector<sim::Station>{{88'000'000, 3}}));
  EXPECT_EQ(parsed.devices[1].friendlyName, u"Cam");  // the final line break is not the name's
  EXPECT_FALSE(parsed.devices[1].hasTuner);

  EXPECT_EQ(ParseSetting("@" + Write("one", "1")).devices, sim::DefaultCards());
  EXPECT_TRUE(ParseSetting("@" + Write("empty", "")).devices.empty());
  // Without the "@" the value is the description, as before.
  EXPECT_EQ(ParseSetting("camera:Cam").devices.size(), 1u);
}

// More than one environment string may hold at exec (128 KiB).
TEST_F(SimSettingTest, AFileDescribesFiftyThousandNamedDevices) {
  std::string text;
  for (int i = 0; i < 50'000; ++i)
    text += (i ? ";" : "") + ("tuner:Sim TV Card " + std::to_string(i));
  // About 1.19 million bytes: 18 fixed characters, one to five digits and a separator for each
  // device, against a limit of 131,072.
  ASSERT_GT(text.size(), 128u * 1024);
  const auto parsed = ParseSetting("@" + Write("many", text));
  ASSERT_EQ(parsed.error, "");
  ASSERT_EQ(parsed.devices.size(), 50'000u);
  EXPECT_EQ(parsed.devices.back().friendlyName, u"Sim TV Card 49999");
}

TEST_F(SimSettingTest, ErrorsNameTheFile) {
  const std::string bad = Write("bad", "tuner:A;radio:B\n");
  const std::string missing = (folder_ / "missing").string();
  [[maybe_unused]] const std::string folder = folder_.string();
  std::vector<std::pair<std::string, std::string>> cases = {
      {"@" + bad,
       "TVFM_SIM=@" + bad +
           ": device 2 \"radio:B\": unknown kind \"radio\", expected \"tuner\" or \"camera\""},
      {"@" + missing, "TVFM_SIM=@" + missing + ": No such file or directory"},
#ifndef _WIN32
      {"@" + folder, "TVFM_SIM=@" + folder + ": not a regular file (a folder)"},
#endif
      {"@", "TVFM_SIM=@: No such file or directory"},
      {"radio:B",
       "TVFM_SIM: device 1 \"radio:B\": unknown kind \"radio\", expected \"tuner\" or "
       "\"camera\""},
  };
#ifndef _WIN32
  // A FIFO with no writer, whose open would wait for one; a link to a device without an end
  // (/dev/zero's node, made in the test's folder), and a file that is too large (sparse).
  const std::string fifo = (folder_ / "fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  cases.emplace_back("@" + fifo, "TVFM_SIM=@" + fifo + ": not a regular file (a FIFO)");
  const std::string zero = (folder_ / "zero").string();
  // Making a device node needs privileges; where mknod is refused the case is left out and the
  // test goes on.
  if (mknod(zero.c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0) {
    const std::string endless = (folder_ / "endless").string();
    std::filesystem::create_symlink(zero, endless);
    cases.emplace_back("@" + endless,
                       "TVFM_SIM=@" + endless + ": not a regular file (a character device)");
  }
  const std::string large = Write("large", "");
  // One byte over 64 MiB, 67,108,865 in all, so that the limit itself is what is tested.
  std::filesystem::resize_file(large, (64u << 20) + 1);
  cases.emplace_back("@" + large, "TVFM_SIM=@" + large + ": larger than 64 MiB");
#endif
  for (const auto& [value, message] : cases) {
    SCOPED_TRACE(value);
    const auto parsed = ParseSetting(value);
    EXPECT_EQ(parsed.error, message);
    // No partial result: in the file "bad" the first device is valid, yet none is returned.
    EXPECT_TRUE(parsed.devices.empty());
  }
}

}  // namespace
