/*
 * Turns the program's words into an Invocation in one pass from left to right. Parse handles the
 * global options itself and hands the shared Arguments cursor to a command's parse function, so
 * the loop resumes at whatever word that command left. Usage errors travel as UsageError
 * exceptions, which ParseCommandLine turns into the error text of its result.
 */
#include "ctl/command_line.h"

#include <charconv>

#include "ctl/command_table.h"

namespace ctl {

const char* const kOptionsUsage =
    R"(  -d, --device INDEX|NAME|NODE, --device=INDEX|NAME|NODE
                     the device: an index (all digits), a name as listed (whole text,
                     letter case ignored) or one of its nodes (/dev/radio0); by default the
                     first device with a tuner
  --trace            write every platform call to standard error, one line each
  --json             print the results as one JSON document
  -h, --help         this text
  --version          print the program's name and version
)";

std::optional<int> WholeNumber(const std::string& text) {
  int value = 0;
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, value);
  // "12x" yields 12 but stops at the x, so end falls short of last; "+5" and " 5" do not parse at
  // all, and a number too large for int sets error.
  if (text.empty() || error != std::errc() || end != last) return std::nullopt;
  return value;
}

const std::string* Arguments::PeekOperand() const {
  const std::string* word = Peek();
  // A command's name is never an operand, so it is left in place to start the next command.
  if (!word || word->starts_with('-') || FindCommand(*word)) return nullptr;
  return word;
}

namespace {

Invocation Parse(Arguments& arguments) {
  Invocation invocation;
  while (arguments.More()) {
    const std::string& word = arguments.Next();
    if (word == "--help" || word == "-h") {
      invocation.help = true;
    } else if (word == "--version") {
      invocation.version = true;
    } else if (word == "--trace") {
      invocation.trace = true;
    } else if (word == "--json") {
      invocation.json = true;
    } else if (word == "-d" || word == "--device" || word.starts_with("--device=")) {
      if (invocation.device) throw UsageError{"-d was given twice; one run acts on one device"};
      if (word.starts_with("--device=")) {
        invocation.device = word.substr(word.find('=') + 1);
      } else if (arguments.More()) {
        invocation.device = arguments.Next();
      }
      // Both "--device=" and a -d that ends the line arrive here without a value.
      if (!invocation.device || invocation.device->empty()) {
        throw UsageError{"-d needs a device index, name or node"};
      }
    } else if (const CommandDef* command = FindCommand(word)) {
      invocation.commands.push_back({command, command->parse(arguments)});
    } else {
      throw UsageError{"unknown command or option \"" + word + "\""};
    }
  }
  // Help or version needs no command beside it, but a wrong word still fails, as the loop has read
  // them all by now.
  const bool informationOnly = invocation.help || invocation.version;
  if (!informationOnly && invocation.commands.empty()) throw UsageError{"no command given"};
  return invocation;
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  try {
    Arguments arguments(args);
    return {Parse(arguments), {}};
  } catch (const UsageError& error) {
    return {{}, error.message};
  }
}

}  // namespace ctl
