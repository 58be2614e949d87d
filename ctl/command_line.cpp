#include "ctl/command_line.h"

#include <charconv>
#include <cstddef>

#include "tuner/band.h"
#include "tuner/volume_levels.h"

namespace ctl {

namespace {

struct UsageError {
  std::string message;
};

struct NamedCommand {
  const char* name;
  CommandKind kind;
};

constexpr NamedCommand kCommands[] = {
    {"list", CommandKind::List},     {"select", CommandKind::Select}, {"play", CommandKind::Play},
    {"stop", CommandKind::Stop},     {"tune", CommandKind::Tune},     {"seek", CommandKind::Seek},
    {"signal", CommandKind::Signal}, {"volume", CommandKind::Volume}, {"scan", CommandKind::Scan},
};

std::optional<CommandKind> KindOf(const std::string& word) {
  for (const auto& command : kCommands) {
    if (word == command.name) return command.kind;
  }
  return std::nullopt;
}

std::optional<int> WholeNumber(const std::string& text) {
  int value = 0;
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, value);
  if (text.empty() || error != std::errc() || end != last) return std::nullopt;
  return value;
}

std::optional<long double> Megahertz(const std::string& text) {
  long double value = 0;
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, value, std::chars_format::fixed);
  if (text.empty() || error != std::errc() || end != last) return std::nullopt;
  return value;
}

class Parser {
 public:
  explicit Parser(const std::vector<std::string>& args) : args_(args) {}

  Invocation Parse() {
    Invocation invocation;
    while (More()) {
      const std::string& word = Next();
      if (word == "--help" || word == "-h") {
        invocation.help = true;
      } else if (word == "--trace") {
        invocation.trace = true;
      } else if (word == "--json") {
        invocation.json = true;
      } else if (word == "-d" || word == "--device") {
        if (invocation.device) throw UsageError{"-d was given twice; one run acts on one device"};
        if (!More()) throw UsageError{"-d needs a device index or name"};
        invocation.device = Next();
      } else if (const auto kind = KindOf(word)) {
        invocation.commands.push_back(CommandWithArguments(*kind));
      } else {
        throw UsageError{"unknown command or option \"" + word + "\""};
      }
    }
    if (!invocation.help && invocation.commands.empty()) throw UsageError{"no command given"};
    return invocation;
  }

 private:
  bool More() const { return next_ < args_.size(); }
  const std::string& Next() { return args_[next_++]; }
  const std::string* Peek() const { return More() ? &args_[next_] : nullptr; }

  Command CommandWithArguments(CommandKind kind) {
    Command command;
    command.kind = kind;
    switch (kind) {
      case CommandKind::Tune: {
        if (!More()) throw UsageError{"tune needs a frequency in MHz"};
        const std::string& text = Next();
        const auto mhz = Megahertz(text);
        if (!mhz || !(*mhz > kBandLowMHz && *mhz < kBandHighMHz)) {
          throw UsageError{"tune: \"" + text +
                           "\" is not a frequency strictly between 70 and 110 MHz"};
        }
        command.mhz = *mhz;
        break;
      }
      case CommandKind::Seek: {
        const std::string* direction = Peek();
        if (!direction || (*direction != "up" && *direction != "down")) {
          throw UsageError{"seek needs a direction, up or down"};
        }
        command.upward = Next() == "up";
        break;
      }
      case CommandKind::Volume:
        // An optional level: a following word that is a number belongs to volume.
        if (const std::string* text = Peek(); text && !KindOf(*text) && (*text)[0] != '-') {
          const auto level = WholeNumber(Next());
          if (!level || *level < 0 || *level > kTopVolumeLevel) {
            throw UsageError{"volume: \"" + *text + "\" is not a level from 0 to 16"};
          }
          command.level = level;
        }
        break;
      case CommandKind::Play:
        while (const std::string* option = Peek()) {
          if (*option == "--seconds") {
            Next();
            const auto seconds = More() ? WholeNumber(Next()) : std::nullopt;
            if (!seconds || *seconds < 0) {
              throw UsageError{"play --seconds needs a whole number of seconds, 0 or more"};
            }
            command.seconds = seconds;
          } else if (*option == "--wait") {
            Next();
            command.untilInterrupted = true;
          } else {
            break;
          }
        }
        if (command.seconds && command.untilInterrupted) {
          throw UsageError{"play takes --seconds N or --wait, not both"};
        }
        break;
      default:
        break;
    }
    return command;
  }

  const std::vector<std::string>& args_;
  std::size_t next_ = 0;
};

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  try {
    return {Parser(args).Parse(), {}};
  } catch (const UsageError& error) {
    return {{}, error.message};
  }
}

const char* CommandName(CommandKind kind) {
  for (const auto& command : kCommands) {
    if (command.kind == kind) return command.name;
  }
  return "?";
}

}  // namespace ctl
