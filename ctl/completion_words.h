#pragma once

#include <string>

namespace ctl {

// The text of tvfm-ctl --complete, from which the bash completion takes its words, one list a
// line: "commands: list select ...", "options: --trace ...", and for each command that has
// them "values NAME: ...", "number: NAME ..." (words after which a number follows),
// "options NAME: ...". A command is thus completed from its line in the command table.
std::string CompletionWords();

}  // namespace ctl
