#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// The dynamic linker reads the library path when a process starts, so a case without one of the
// libraries that the programs open only when needed runs in a process of its own: this test
// program again, running only the test that asked, with an empty file of the library's name
// first on the path (the linker refuses it) and TVFM_TEST_WITHOUT_LIBRARY set.
namespace test_support {

inline bool InProcessWithoutLibrary() {
  return std::getenv("TVFM_TEST_WITHOUT_LIBRARY") != nullptr;
}

struct ProcessWithoutLibrary {
  int status = -1;
  std::string out;
  std::string err;
  std::string library;  // the path of the refused file, which the loader's reason names
};

inline ProcessWithoutLibrary RunCurrentTestWithoutLibrary(const std::string& soname) {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  const std::string name = std::string(test->test_suite_name()) + "." + test->name();
  const std::filesystem::path folder =
      std::filesystem::path(testing::TempDir()) / ("tvfm-" + name + "-without-" + soname);
  std::filesystem::create_directories(folder);
  std::ofstream(folder / soname);
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string command = "env LD_LIBRARY_PATH='" + folder.string() +
                              "' TVFM_TEST_WITHOUT_LIBRARY=1 '" + self + "' --gtest_filter='" +
                              name + "' >'" + (folder / "out").string() + "' 2>'" +
                              (folder / "err").string() + "'";
  ProcessWithoutLibrary run;
  run.status = std::system(command.c_str());
  const auto slurp = [](const std::filesystem::path& path) {
    std::ostringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
  };
  run.out = slurp(folder / "out");
  run.err = slurp(folder / "err");
  run.library = (folder / soname).string();
  std::filesystem::remove_all(folder);
  return run;
}

}  // namespace test_support
