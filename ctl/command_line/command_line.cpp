/*
 * Reads the words once from left to right, global options and commands mixed, into an Invocation
 * or an error text. Parse and the commands' parse functions advance one shared Arguments cursor,
 * which also carries what a command leaves for the run: a check and the stations-file flag. Parse
 * collects both before it reads on. A UsageError thrown at any depth ends in ParseCommandLine.
 */
#include "ctl/command_line/command_line.h"

#include <charconv>

#include "ctl/command_line/command_table.h"

namespace ctl {

// The words that Parse matches as options, separated by spaces; an option added there belongs here
// and in kOptionsUsage too.
const char* const kOptionWords = "--trace --json -d --device -h --help --version --complete --";

const char* const kOptionsUsage =
    R"(  -d, --device INDEX|NAME|NODE, -dINDEX|NAME|NODE, --device=INDEX|NAME|NODE
                     the device: an index (all digits), a name as listed (whole text,
                     letter case ignored) or one of its nodes (/dev/radio0, or any path
                     to it; an SDR stick's driver=...,serial=... as listed); by default
                     the first device with a tuner
  --trace            write every platform call to standard error, one line each
  --json             print the results as one JSON document
  -h, --help [COMMAND]
                     this text, or the command's part of it alone
  --version          print the program's name and version
  --complete         print the commands and options as the bash completion offers them
  --                 the end of the options: every word after it is a command or a
                     command's argument
)";

std::optional<int> WholeNumber(const std::string& text) {
  int value = 0;
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, value);
  // All of text must be used up: "7a" leaves end at the a. A number outside int's range sets
  // error.
  if (text.empty() || error != std::errc() || end != last) return std::nullopt;
  return value;
}

const std::string* Arguments::PeekOperand() const {
  const std::string* word = Peek();
  if (!word || word->starts_with('-') || FindCommand(*word)) return nullptr;
  return word;
}

const OptionDef* Arguments::PeekOption(Options options) const {
  const std::string* word = Peek();
  if (!word) return nullptr;
  for (const OptionDef* option : options) {
    // Only the whole word matches, so "--seconds=5" is not "--seconds". The caller gets the
    // command's own entry, not a copy, and must still call Next to take the word.
    if (*word == option->name) return option;
  }
  return nullptr;
}

std::string OptionsSynopsis(Options options) {
  std::string synopsis;
  for (const OptionDef* option : options) {
    if (!synopsis.empty()) synopsis += ' ';
    synopsis += std::string("[") + option->name + (option->number ? " N]" : "]");
  }
  return synopsis;
}

namespace {

// -d VALUE, -dVALUE, --device VALUE and --device=VALUE, as getopt reads them.
bool IsDeviceOption(const std::string& word) {
  // "-d" as a prefix covers "-d0", but not the long form, whose second character is a dash;
  // "--devices" matches none of the three.
  return word.starts_with("-d") || word == "--device" || word.starts_with("--device=");
}

std::string DeviceValue(const std::string& word, Arguments& arguments) {
  const bool shortForm = word.starts_with("-d");
  std::string value;
  if (word.starts_with("--device=")) {
    // Cuts at the first '=' only, so a value that holds more of them, such as
    // driver=...,serial=..., stays whole.
    value = word.substr(word.find('=') + 1);
  } else if (shortForm && word.size() > 2) {
    value = word.substr(2);
  } else if (arguments.More()) {
    value = arguments.Next();
  }
  // Reached by "--device=", by an option that ends the line and by an empty word after it.
  if (value.empty()) {
    throw UsageError{std::string(shortForm ? "-d" : "--device") +
                     " needs a device index, name or node"};
  }
  return value;
}

Invocation Parse(Arguments& arguments) {
  Invocation invocation;
  bool options = true;  // until "--"
  while (arguments.More()) {
    const std::string& word = arguments.Next();
    // Once options is false, every option test below is skipped and a word can only be a command's
    // name; a second "--" is then an unknown command.
    if (options && word == "--") {
      options = false;
    } else if (options && (word == "--help" || word == "-h")) {
      invocation.help = true;
      // A word with a leading dash is left for the loop, so "--help --json" sets both flags. Any
      // other word is taken as the topic and is not added to the commands to run.
      if (const std::string* topic = arguments.Peek(); topic && !topic->starts_with('-')) {
        invocation.helpCommand = FindCommand(arguments.Next());
        if (!invocation.helpCommand)
          throw UsageError{word + ": unknown command \"" + *topic + "\""};
      }
    } else if (options && word == "--version") {
      invocation.version = true;
    } else if (options && word == "--complete") {
      invocation.complete = true;
    } else if (options && word == "--trace") {
      invocation.trace = true;
    } else if (options && word == "--json") {
      invocation.json = true;
    } else if (options && IsDeviceOption(word)) {
      if (invocation.device) throw UsageError{"-d was given twice; one run acts on one device"};
      invocation.device = DeviceValue(word, arguments);
    } else if (const CommandDef* command = FindCommand(word)) {
      // The parse function must run before the two Take calls, since it is what sets the values
      // they fetch. Taking also resets them, so the next command does not inherit this one's check
      // or flag.
      Action action = command->parse(arguments);
      invocation.commands.push_back(
          {command, std::move(action), arguments.TakeCheck(), arguments.TakeReadsStationsFile()});
    } else {
      throw UsageError{(options ? "unknown command or option \"" : "unknown command \"") + word +
                       "\""};
    }
  }
  const bool informationOnly = invocation.help || invocation.version || invocation.complete;
  if (!informationOnly && invocation.commands.empty()) throw UsageError{"no command given"};
  return invocation;
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  try {
    Arguments arguments(args);
    return {Parse(arguments), {}};
  } catch (const UsageError& error) {
    // The commands read before the error are dropped with the rest of the Invocation, so none of
    // them can run.
    return {{}, error.message};
  }
}

}  // namespace ctl
