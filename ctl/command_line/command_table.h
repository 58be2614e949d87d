#pragma once

#include <span>
#include <string_view>

#include "ctl/command_line/command.h"

namespace ctl {

// Each command is one unit in ctl/commands/; adding one is its unit, its line here and its
// entry in Commands(). A command that runs another as its step reports under the other's name
// (Session::ReportingAs).
extern const CommandDef kListCommand;
extern const CommandDef kSelectCommand;
extern const CommandDef kPlayCommand;
extern const CommandDef kStopCommand;
extern const CommandDef kTuneCommand;
extern const CommandDef kFrequencyCommand;
extern const CommandDef kSeekCommand;
extern const CommandDef kSignalCommand;
extern const CommandDef kVolumeCommand;
extern const CommandDef kScanCommand;
extern const CommandDef kRdsCommand;
extern const CommandDef kSaveCommand;
extern const CommandDef kForgetCommand;
extern const CommandDef kStationsCommand;
extern const CommandDef kRecordCommand;

// Every command, in the order --help lists them.
std::span<const CommandDef* const> Commands();

// The command typed as name, or nullptr.
const CommandDef* FindCommand(std::string_view name);

}  // namespace ctl
