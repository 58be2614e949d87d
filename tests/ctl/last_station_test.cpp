// tvfm-ctl keeps the station that it played last, for tune --last in a later run.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ctl_fixture.h"

namespace {

class LastStationTest : public CtlTest {
 protected:
  void SetUp() override {
    CtlTest::SetUp();
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    home_ = std::filesystem::path(testing::TempDir()) / (std::string("tvfm-state-") + test->name());
    std::filesystem::remove_all(home_);
    std::filesystem::create_directories(home_);
    old_ = std::getenv("XDG_STATE_HOME");
    setenv("XDG_STATE_HOME", home_.c_str(), 1);
  }
  void TearDown() override {
    setenv("XDG_STATE_HOME", old_.c_str(), 1);
    std::error_code ignored;
    std::filesystem::permissions(home_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(home_, ignored);
    CtlTest::TearDown();
  }

  std::filesystem::path File() const { return home_ / "tvfm" / "last-station"; }
  std::string FileText() const {
    std::ifstream in(File(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::filesystem::path home_;
  std::string old_;
};

// What the run played last (play, a tune while playing, a search that found a station), kept
// when it ends, also when a later command failed; a run that played nothing keeps nothing.
TEST_F(LastStationTest, KeepsTheStationPlayedLast) {
  const Result none = Ctl({"tune", "--last"}, DefaultCards());
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.err, "tvfm-ctl: tune: no station has been played yet (it is kept in " +
                          File().string() + ")\n");

  const struct {
    const char* title;
    std::vector<std::string> args;
    int status;
    std::string kept;
  } cases[] = {
      {"a tune kept for play keeps nothing", {"tune", "94.2"}, 0, ""},
      {"play", {"tune", "94.2", "play"}, 0, "94.20\n"},
      {"a tune while playing", {"play", "tune", "99.1"}, 0, "99.10\n"},
      {"a search that found a station", {"play", "tune", "99.1", "seek", "up"}, 0, "103.40\n"},
      {"a scan, which ends at the top of the band, keeps the station before it",
       {"play", "tune", "87.5", "scan"},
       0,
       "87.50\n"},
      {"a search that found none, and failed the run, keeps the station before it",
       {"play", "tune", "106.7", "seek", "up"},
       1,
       "106.70\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    std::filesystem::remove_all(home_ / "tvfm");
    const Result result = Ctl(c.args, DefaultCards());
    EXPECT_EQ(result.status, c.status) << result.err;
    EXPECT_EQ(FileText(), c.kept);
  }

  // tune --last, in a later run, before play or while playing.
  const Result last = Ctl({"tune", "--last", "play"}, DefaultCards());
  EXPECT_EQ(last.status, 0) << last.err;
  EXPECT_EQ(last.out, "kept for play: 106.70\nfrequency: 106.70\nvolume: 9\nsignal: 1\n");
  EXPECT_EQ(Ctl({"play", "tune", "--last"}, DefaultCards()).out,
            "frequency: 103.40\nvolume: 9\nsignal: 2\nfrequency: 106.70\n");
  // The folders are the user's alone.
  struct stat status {};
  ASSERT_EQ(stat((home_ / "tvfm").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0700u);
}

// A file that cannot be written costs the run nothing but one line; a file that is not
// tvfm-ctl's own is neither followed nor waited on, and a write replaces it, never its target.
TEST_F(LastStationTest, AFileThatIsNotItsOwnIsNeitherFollowedNorFatal) {
  std::filesystem::create_directories(home_ / "tvfm");
  const std::filesystem::path target = home_ / "elsewhere";
  std::ofstream(target) << "94.20\n";
  std::filesystem::create_symlink(target, File());
  const Result linked = Ctl({"tune", "--last"}, DefaultCards());
  EXPECT_EQ(linked.status, 1);
  EXPECT_EQ(linked.err, "tvfm-ctl: tune: " + File().string() + " is a symbolic link\n");
  EXPECT_EQ(Ctl({"play"}, DefaultCards()).status, 0);
  EXPECT_FALSE(std::filesystem::is_symlink(File()));
  EXPECT_EQ(FileText(), "103.40\n");
  std::ifstream in(target);
  std::string kept;
  std::getline(in, kept);
  EXPECT_EQ(kept, "94.20") << "the link's target was written";

  std::filesystem::remove(File());
  ASSERT_EQ(mkfifo(File().c_str(), 0600), 0);
  const Result fifo = Ctl({"tune", "--last"}, DefaultCards());  // returns: nothing waits on it
  EXPECT_EQ(fifo.status, 1);
  EXPECT_EQ(fifo.err, "tvfm-ctl: tune: " + File().string() + " is not a regular file\n");

  std::filesystem::remove(File());
  std::ofstream(File()) << "abc\n";
  EXPECT_EQ(Ctl({"tune", "--last"}, DefaultCards()).err,
            "tvfm-ctl: tune: " + File().string() +
                " holds no frequency strictly between 70 and 110 MHz\n");

  // A folder that cannot be made (its parent is a file, which no permission overrides): the
  // play and the search did what they say.
  std::ofstream(home_ / "a-file") << "";
  setenv("XDG_STATE_HOME", (home_ / "a-file").c_str(), 1);
  const Result unwritable = Ctl({"play", "seek", "up"}, DefaultCards());
  EXPECT_EQ(unwritable.status, 0);
  EXPECT_EQ(unwritable.out,
            "frequency: 103.40\nvolume: 9\nsignal: 2\nfrequency: 104.00\nstation: found\n");
  EXPECT_EQ(unwritable.err, "tvfm-ctl: cannot make the folder " +
                                (home_ / "a-file" / "tvfm").string() +
                                ": Not a directory (the last station played is not kept)\n");
}

}  // namespace
