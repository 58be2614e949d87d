#pragma once

#include <string>

namespace platform {

// Installs the device source of every backend in this build, real cards before simulated
// ones. Returns empty, or the message for a setting that a backend refuses (a malformed
// TVFM_SIM); the backends after that one are not installed.
std::string InstallBackends();

}  // namespace platform
