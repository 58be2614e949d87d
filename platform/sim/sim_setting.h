#pragma once

#include <string>
#include <string_view>

#include "platform/sim/sim_syntax.h"

namespace sim {

// A TVFM_SIM value: the description itself, or "@PATH" for the description in that file (one
// environment string is limited in size at exec; a file is not).
struct Setting {
  std::string origin;  // what a message names: "TVFM_SIM", or "TVFM_SIM=@PATH"
  std::string text;    // the description
  std::string error;   // empty when it was read; else the whole message, starting with origin
};

// Reads the value; for "@PATH" the file, whose one final line break is dropped.
Setting ReadSetting(std::string_view value);

// Reads and parses the value; the error is the whole message, starting with the origin.
ParseResult ParseSetting(std::string_view value);

}  // namespace sim
