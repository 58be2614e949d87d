#pragma once

#include <string>
#include <string_view>

namespace ctl {

// Text as a JSON string literal, quotes included. Device names are data: every quote,
// backslash and control character is escaped; other UTF-8 passes through unchanged.
std::string JsonQuoted(std::string_view text);

// Text for one line of plain output: control characters shown as escapes (\n, \t, \x1B), so
// that a device name cannot break a line or send a terminal sequence.
std::string OneLine(std::string_view text);

}  // namespace ctl
