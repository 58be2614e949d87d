#include "ctl_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/sim/sim_syntax.h"

std::vector<sim::DeviceConfig> CtlTest::DefaultCards() {
  return sim::DefaultCards();
}

namespace {

// Every run that plays keeps the station it played last: in a folder of this test program's
// own (its children's too), never in the user's.
const bool kStateFolderSet = [] {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tvfm-ctl-tests-state-" + std::to_string(getpid()));
  setenv("XDG_STATE_HOME", folder.c_str(), 1);
  static const struct Removal {
    std::filesystem::path folder;
    ~Removal() {
      std::error_code ignored;
      std::filesystem::remove_all(folder, ignored);
    }
  } removal{folder};
  return true;
}();

}  // namespace
