/*
 * Holds the fixed table of command definitions that the help text, the completion words and the
 * lookup by typed name all go through. The entries are pointers, so each command's definition
 * stays in its own unit.
 */
#include "ctl/command_line/command_table.h"

namespace ctl {

namespace {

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
    if (name == command->name) return command;
  }
  return nullptr;
}

}  // namespace ctl
