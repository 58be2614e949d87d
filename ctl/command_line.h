#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ctl {

enum class CommandKind { List, Select, Play, Stop, Tune, Seek, Signal, Volume, Scan };

struct Command {
  CommandKind kind = CommandKind::List;
  long double mhz = 0;            // tune
  bool upward = true;             // seek
  std::optional<int> level;       // volume LEVEL; without it, volume only reads
  std::optional<int> seconds;     // play --seconds N
  bool untilInterrupted = false;  // play --wait
};

struct Invocation {
  bool help = false;
  bool trace = false;
  bool json = false;
  std::optional<std::string> device;  // -d INDEX|NAME
  std::vector<Command> commands;
};

struct ParsedCommandLine {
  Invocation invocation;
  std::string error;  // empty when the command line was valid
};

// Reads the arguments after the program name. Every usage error is found here, before any
// command runs.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

// The name under which a command is typed, as error messages and --json name it.
const char* CommandName(CommandKind kind);

}  // namespace ctl
