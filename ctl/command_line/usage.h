#pragma once

#include <string>

namespace ctl {

struct CommandDef;

// The text of tvfm-ctl --help, every line within 80 columns.
std::string Usage();
// The text of tvfm-ctl --help COMMAND: the command's entry alone.
std::string Usage(const CommandDef& command);

}  // namespace ctl
