#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ctl/output/output.h"

namespace ctl {

inline constexpr char kOutOfMemoryLine[] = "tvfm-ctl: out of memory\n";

// Makes the system's devices available (COM and the device backend); returns an error message
// for a setting it refuses, such as a malformed TVFM_SIM.
using SystemSetUp = std::function<std::string()>;

// The whole program after main(): reads the arguments (without the program name), sets the
// system up, runs the commands and returns the exit status: 0 when every command did what it
// says, 1 when one failed, 2 for a usage error or a refused setting. Memory that runs out ends
// the run as a failure does: the graph stopped, the volume set back, kOutOfMemoryLine and 1.
int Main(const std::vector<std::string>& args, Output& out, Output& err, const SystemSetUp& setUp);

}  // namespace ctl
