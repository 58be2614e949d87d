// The libraries that only some commands need (libsndfile for record, libsystemd for the media
// controls, ALSA's for a looped sound, libv4l2rds for RDS) are opened when first needed: a
// command that does not need one never loads it, and where one is missing, the command that
// needs it says what to install.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "program_runner.h"
#include "sound_reader.h"

namespace {

constexpr const char* kOnDemand[] = {"libsndfile.so", "libsystemd.so", "libasound.so",
                                     "libv4l2rds.so"};

// Runs tvfm-ctl on the simulated cards with the dynamic linker naming every library it loads.
Program::Exit RunNamingLibraries(std::vector<std::string> args,
                                 std::vector<std::pair<std::string, std::string>> more = {}) {
  Program::Options options{{{"TVFM_SIM", "1"}, {"LD_DEBUG", "files"}}};
  for (auto& variable : more) options.environment.push_back(std::move(variable));
  Program program(std::move(args), options);
  return program.Finish();
}

bool Loaded(const Program::Exit& exit, const std::string& library) {
  return exit.err.find("file=" + library) != std::string::npos;
}

TEST(LibrariesOnDemandTest, ACommandLoadsOnlyTheLibrariesThatItNeeds) {
  const Program::Exit play = RunNamingLibraries({"play", "scan"});
  ASSERT_EQ(play.status, 0) << play.err;
  for (const char* library : kOnDemand) EXPECT_FALSE(Loaded(play, library)) << library;

  ScratchDirectory scratch;
  const Program::Exit record =
      RunNamingLibraries({"play", "record", scratch.Path("tone.flac"), "--seconds", "1"});
  ASSERT_EQ(record.status, 0) << record.err;
  EXPECT_TRUE(Loaded(record, "libsndfile.so.1"));

  // Without a session bus a playing run offers no media controls and needs no libsystemd.
  const Program::Exit noBus =
      RunNamingLibraries({"play", "--seconds", "1"},
                         {{"DBUS_SESSION_BUS_ADDRESS", ""}, {"XDG_RUNTIME_DIR", scratch.Path("")}});
  ASSERT_EQ(noBus.status, 0) << noBus.err;
  EXPECT_FALSE(Loaded(noBus, "libsystemd.so"));
}

// Each library stands as an empty file first on the loader's path, which it refuses.
class WithoutTheLibraries : public testing::Test {
 protected:
  WithoutTheLibraries() {
    std::filesystem::create_directories(folder_);
    for (const char* name : {"libsndfile.so.1", "libsystemd.so.0"}) std::ofstream(folder_ / name);
  }
  ~WithoutTheLibraries() override { std::filesystem::remove_all(folder_); }

  Program::Exit Run(std::vector<std::string> args) {
    Program program(std::move(args),
                    {{{"TVFM_SIM", "1"},
                      {"LD_LIBRARY_PATH", folder_.string()},
                      {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (folder_ / "bus").string()}}});
    return program.Finish();
  }

  // One folder for each test, which ctest may run at the same time as the others.
  const std::filesystem::path folder_ =
      std::filesystem::path(testing::TempDir()) /
      ("tvfm-without-libraries-" +
       std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
};

TEST_F(WithoutTheLibraries, RecordSaysWhatToInstallAndWritesNothing) {
  const std::string path = (folder_ / "tone.wav").string();
  const Program::Exit exit = Run({"play", "record", path, "--seconds", "1"});
  EXPECT_EQ(exit.status, 1);
  const std::string start =
      "tvfm-ctl: record: cannot load libsndfile (" + folder_.string() + "/libsndfile.so.1: ";
  EXPECT_TRUE(exit.err.starts_with(start)) << exit.err;
  EXPECT_NE(exit.err.find("); install libsndfile1 to record\n"), std::string::npos) << exit.err;
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(WithoutTheLibraries, APlayGoesOnWithoutTheMediaControlsAfterOneLine) {
  const Program::Exit exit = Run({"play", "--seconds", "1"});
  EXPECT_EQ(exit.status, 0) << exit.err;
  const std::string start = "tvfm-ctl: media controls: cannot load libsystemd (";
  const std::string end = "); install libsystemd0 for the desktop's media controls\n";
  EXPECT_TRUE(exit.err.starts_with(start) && exit.err.ends_with(end)) << exit.err;
  EXPECT_EQ(std::count(exit.err.begin(), exit.err.end(), '\n'), 1) << exit.err;
}

}  // namespace
