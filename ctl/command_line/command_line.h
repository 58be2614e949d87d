#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ctl/command_line/command.h"

namespace ctl {

// One command as typed: which command, and the action its arguments made.
struct Command {
  const CommandDef* def;
  Action action;
  std::function<std::string()> check = {};  // made before the run touches a device, if any
  bool readsStationsFile = false;           // the favourites file, read and checked before that too
};

struct Invocation {
  bool help = false;
  const CommandDef* helpCommand = nullptr;  // --help COMMAND: that command's help alone
  bool version = false;
  bool complete = false;  // --complete: the completion's words
  bool trace = false;
  bool json = false;
  std::optional<std::string> device;  // -d INDEX|NAME|NODE
  std::vector<Command> commands;
};

struct ParsedCommandLine {
  Invocation invocation;
  std::string error;  // empty when the command line was valid
};

// Reads the arguments after the program name. Every usage error is found here, before any
// command runs.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

// The options, as --help lists them.
extern const char* const kOptionsUsage;
// The options as words, for the shell's completion.
extern const char* const kOptionWords;

}  // namespace ctl
