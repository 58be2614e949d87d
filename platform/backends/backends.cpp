#include "platform/backends/backends.h"

#include "platform/sim/sim.h"
#include "platform/v4l2/v4l2.h"

namespace platform {

namespace {

// Each backend's installation, in the order in which their devices are listed.
using InstallBackend = std::string (*)();
constexpr InstallBackend kBackends[] = {
    v4l2::Install,
    sim::InstallFromEnvironment,
};

}  // namespace

std::string InstallBackends() {
  for (InstallBackend install : kBackends) {
    std::string refused = install();
    if (!refused.empty()) return refused;
  }
  return {};
}

}  // namespace platform
