#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace ctl {

class Session;
enum class Outcome;

// One of a command's own options: its name, and whether a number follows it ("--seconds N").
// A command declares them once, in its entry of the command table; its arguments' reader, its
// --help line and the shell's completion all take them from there.
struct OptionDef {
  const char* name;
  bool number = false;
};
using Options = std::span<const OptionDef* const>;

// The options as --help shows them after a command's name: "[--seconds N] [--wait]".
std::string OptionsSynopsis(Options options);

// A usage error found while reading the command line; the run ends with status 2 before any
// device is touched.
struct UsageError {
  std::string message;
};

// The words of the command line, read from left to right.
class Arguments {
 public:
  explicit Arguments(const std::vector<std::string>& words) : words_(words) {}

  bool More() const { return next_ < words_.size(); }
  const std::string& Next() { return words_[next_++]; }
  const std::string* Peek() const { return More() ? &words_[next_] : nullptr; }
  // The next word when it can be an operand of the command being read: neither a command's
  // name nor an option.
  const std::string* PeekOperand() const;
  // The next word when it is one of options, the command's own; else nullptr. Not taken.
  const OptionDef* PeekOption(Options options) const;

  // A check that the command being read asks for before the run touches any device (the file
  // that record is to write, say): it returns the reason that refuses the run, with status 1,
  // or "". The command line's reader hands it on with the command.
  void CheckBeforeRun(std::function<std::string()> check) { check_ = std::move(check); }
  std::function<std::string()> TakeCheck() { return std::exchange(check_, {}); }
  // The command being read reads the favourites file: the run reads and checks the file before
  // it touches any device, so that a line that cannot be read ends it before a play.
  void ReadsStationsFile() { readsStationsFile_ = true; }
  bool TakeReadsStationsFile() { return std::exchange(readsStationsFile_, false); }

 private:
  const std::vector<std::string>& words_;
  std::size_t next_ = 0;
  std::function<std::string()> check_;
  bool readsStationsFile_ = false;
};

// A whole number in decimal digits, all of text; nullopt for anything else.
std::optional<int> WholeNumber(const std::string& text);

// What a command does once its arguments are read: acts on the session's component and
// reports its result.
using Action = std::function<Outcome(Session&)>;

// What the shell's completion offers after a command's name (tvfm-ctl --complete), besides its
// options. Words are separated by spaces.
struct Completion {
  const char* values = "";   // its operand's words ("up down"), offered right after it
  bool number = false;       // its operand is a number: nothing is offered after it
  bool file = false;         // its operand is a file name: the shell offers files
  bool stationName = false;  // its operand may be a saved station's name
};

// One tvfm-ctl command: its name, its lines in --help (made when asked, as some state a rule
// from its constant), how it reads its arguments (after its name; a usage error throws
// UsageError) into the action that runs it, what the shell's completion offers after it, and
// its own options, which follow its name or operand. needsDevice: the device is chosen and its
// graph built before the action runs.
struct CommandDef {
  const char* name;
  std::string (*usage)();
  bool needsDevice;
  Action (*parse)(Arguments& arguments);
  Completion completion = {};
  Options options = {};
};

}  // namespace ctl
