#include "ctl/completion_words.h"

#include "ctl/command_line.h"
#include "ctl/command_table.h"
#include "ctl/station_store.h"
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
  std::string commands, number, named, perCommand;
  for (const CommandDef* command : Commands()) {
    AddWords(commands, command->name);
    const Completion& completion = command->completion;
    if (completion.number) AddWords(number, command->name);
    if (completion.stationName) AddWords(named, command->name);
    AddWords(number, completion.numberOptions);
    if (*completion.values) {
      perCommand += "values " + std::string(command->name) + ": " + completion.values + "\n";
    }
    if (*completion.options) {
      perCommand += "options " + std::string(command->name) + ": " + completion.options + "\n";
    }
  }
  return "commands: " + commands + "\noptions: " + kOptionWords + "\nnumber: " + number +
         "\nnames: " + named + "\n" + perCommand + StationLines();
}

}  // namespace ctl
