#pragma once

#include <string>

namespace ctl {

// The text of tvfm-ctl --complete, from which the bash completion takes its words, one list a
// line: "commands: list select ...", "options: --trace ...", and for each command that has
// them "values NAME: ...", "number: NAME ..." (words after which a number follows),
// "options NAME: ...", "names: NAME ..." (commands whose operand may be a saved station's
// name). A command is thus completed from its line in the command table. Then a line
// "station: NAME" for each favourite station whose name shows as it is on one line.
std::string CompletionWords();

}  // namespace ctl
