#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "ctl/command_line/command.h"

namespace ctl {

// A duration in seconds as a command line gives it: whole ("5") or with up to three decimals
// ("4.5", "0.25", ".5"), not negative, not above a whole int's seconds; nullopt for anything
// else. Milliseconds are the finest step that any wait or recording of tvfm-ctl takes.
std::optional<std::chrono::milliseconds> SecondsValue(const std::string& text);

// The same as text: "5", "4.5", "0.25".
std::string SecondsText(std::chrono::milliseconds duration);

// Reads the value after a command's --seconds, the option itself read already: a usage error
// under command's name when it is missing or not a duration.
std::chrono::milliseconds SecondsOption(Arguments& arguments, const char* command);

}  // namespace ctl
