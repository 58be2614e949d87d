/*
 * Points the settings folder of in-process runs at a folder named after the running test, and
 * reads or writes the favourites file there directly. The variable belongs to the whole process:
 * SetUp replaces it and TearDown puts it back, so tests in one process must not overlap. The tvfm
 * subfolder is not made in advance, so a test starts with no file.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "ctl_fixture.h"

// tvfm-ctl's runs with a settings folder of the test's own ($XDG_CONFIG_HOME), made empty for
// each test and removed afterwards; the favourites are in its tvfm/stations.
class FavouritesTest : public CtlTest {
 protected:
  void SetUp() override {
    CtlTest::SetUp();
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    home_ = std::filesystem::path(testing::TempDir()) /
            (std::string("tvfm-favourites-") + test->test_suite_name() + "-" + test->name());
    std::filesystem::remove_all(home_);
    std::filesystem::create_directories(home_);
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) oldConfigHome_ = old;
    setenv("XDG_CONFIG_HOME", home_.c_str(), 1);
  }

  void TearDown() override {
    if (oldConfigHome_) {
      setenv("XDG_CONFIG_HOME", oldConfigHome_->c_str(), 1);
    } else {
      unsetenv("XDG_CONFIG_HOME");
    }
    std::error_code ignored;
    // A folder left without its owner's permissions could not be emptied. The error code keeps a
    // missing folder from throwing here.
    std::filesystem::permissions(Folder(), std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(home_, ignored);
    CtlTest::TearDown();
  }

  const std::filesystem::path& Home() const { return home_; }
  std::filesystem::path Folder() const { return home_ / "tvfm"; }
  std::filesystem::path File() const { return Folder() / "stations"; }

  void WriteFile(const std::string& text) {
    std::filesystem::create_directories(Folder());
    std::ofstream(File(), std::ios::binary) << text;
  }
  // The file's text, or nullopt when there is none.
  std::optional<std::string> FileText() const {
    std::ifstream in(File(), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  std::filesystem::path home_;
  std::optional<std::string> oldConfigHome_;
};
