#include "ctl/command_line/completion_words.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "ctl/command_line/command_line.h"
#include "ctl/command_line/command_table.h"
#include "ctl/stations/station_store.h"
#include "platform/text/text_escape.h"

namespace ctl {

namespace {

void AddWords(std::string& list, const char* words) {
  if (!*words) return;
  if (!list.empty()) list += ' ';
  list += words;
}

// A line for each saved station's name that stands as it is on one line; a file that cannot
// be read offers none, and the completion goes on without them.
std::string StationLines() {
  std::string lines;
  try {
    for (const SavedStation& station : StationStore::OfUser().Read().Stations()) {
      if (platform::OneLine(station.name) == station.name)
        lines += "station: " + station.name + "\n";
    }
  } catch (const StationsFailure&) {
  }
  return lines;
}

}  // namespace

std::string CompletionWords() {
  std::string commands, number, named, file, perCommand;
  std::vector<std::string_view> numberOptions;  // each once, though several commands take it
  for (const CommandDef* command : Commands()) {
    AddWords(commands, command->name);
    const Completion& completion = command->completion;
    if (completion.number) AddWords(number, command->name);
    if (completion.stationName) AddWords(named, command->name);
    if (completion.file) AddWords(file, command->name);
    if (*completion.values) {
      perCommand += "values " + std::string(command->name) + ": " + completion.values + "\n";
    }
    std::string options;
    for (const OptionDef* option : command->options) {
      AddWords(options, option->name);
      if (option->number && std::ranges::find(numberOptions, option->name) == numberOptions.end())
        numberOptions.push_back(option->name);
    }
    if (!options.empty())
      perCommand += "options " + std::string(command->name) + ": " + options + "\n";
  }
  for (const std::string_view option : numberOptions) AddWords(number, std::string(option).c_str());
  return "commands: " + commands + "\noptions: " + kOptionWords + "\nnumber: " + number +
         "\nnames: " + named + "\nfile: " + file + "\n" + perCommand + StationLines();
}

}  // namespace ctl
