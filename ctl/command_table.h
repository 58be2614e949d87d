#pragma once

#include <span>
#include <string_view>

#include "ctl/command.h"

namespace ctl {

// Every command, in the order --help lists them.
std::span<const CommandDef* const> Commands();

// The command typed as name, or nullptr.
const CommandDef* FindCommand(std::string_view name);

}  // namespace ctl
