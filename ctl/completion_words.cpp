#include "ctl/completion_words.h"

#include "ctl/command_line.h"
#include "ctl/command_table.h"

namespace ctl {

namespace {

void AddWords(std::string& list, const char* words) {
  if (!*words) return;
  if (!list.empty()) list += ' ';
  list += words;
}

}  // namespace

std::string CompletionWords() {
  std::string commands, number, file, perCommand;
  for (const CommandDef* command : Commands()) {
    AddWords(commands, command->name);
    const Completion& completion = command->completion;
    if (completion.number) AddWords(number, command->name);
    AddWords(number, completion.numberOptions);
    if (completion.file) AddWords(file, command->name);
    if (*completion.values) {
      perCommand += "values " + std::string(command->name) + ": " + completion.values + "\n";
    }
    if (*completion.options) {
      perCommand += "options " + std::string(command->name) + ": " + completion.options + "\n";
    }
  }
  return "commands: " + commands + "\noptions: " + kOptionWords + "\nnumber: " + number +
         "\nfile: " + file + "\n" + perCommand;
}

}  // namespace ctl
