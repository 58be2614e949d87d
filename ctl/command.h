#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ctl {

class Session;
enum class Outcome;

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

 private:
  const std::vector<std::string>& words_;
  std::size_t next_ = 0;
};

// A whole number in decimal digits, all of text; nullopt for anything else.
std::optional<int> WholeNumber(const std::string& text);

// What a command does once its arguments are read: acts on the session's component and
// reports its result.
using Action = std::function<Outcome(Session&)>;

// What the shell's completion offers after a command's name (tvfm-ctl --complete). Words are
// separated by spaces.
struct Completion {
  const char* values = "";         // its operand's words ("up down"), offered right after it
  bool number = false;             // its operand is a number: nothing is offered after it
  const char* options = "";        // its own options, offered with the commands until the next
  const char* numberOptions = "";  // those of its options that take a number
  bool stationName = false;        // its operand may be a saved station's name
};

// One tvfm-ctl command: its name, its lines in --help (made when asked, as some state a rule
// from its constant), how it reads its arguments (after its
// name; a usage error throws UsageError) into the action that runs it, and what the shell's
// completion offers after it. needsDevice: the device
// is chosen and its graph built before the action runs.
struct CommandDef {
  const char* name;
  std::string (*usage)();
  bool needsDevice;
  Action (*parse)(Arguments& arguments);
  Completion completion = {};
};

}  // namespace ctl
