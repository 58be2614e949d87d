/*
 * Gathers the command definitions from their units into one table, which serves both the ordered
 * listing and the lookup by name. The declarations need extern, since a const object at namespace
 * scope is otherwise private to its unit.
 */
#include "ctl/command_table.h"

namespace ctl {

// Each command is one unit in ctl/commands/; adding one is its unit and a line here.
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

namespace {

// This order counts, not that of the declarations: record is declared last but listed after rds.
const CommandDef* const kCommands[] = {
    &kListCommand,      &kSelectCommand, &kPlayCommand,   &kStopCommand,   &kTuneCommand,
    &kFrequencyCommand, &kSeekCommand,   &kSignalCommand, &kVolumeCommand, &kScanCommand,
    &kRdsCommand,       &kRecordCommand, &kSaveCommand,   &kForgetCommand, &kStationsCommand,
};

}  // namespace

std::span<const CommandDef* const> Commands() {
  return kCommands;
}

const CommandDef* FindCommand(std::string_view name) {
  for (const CommandDef* command : kCommands) {
    // Compares the characters exactly, case included, so "List" or "li" finds nothing.
    if (name == command->name) return command;
  }
  return nullptr;
}

}  // namespace ctl
