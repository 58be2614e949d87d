#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ctl {

// The text that platform::OneLine shows as line: every escape it writes (\\, \n, \t, \xHH,
// \uHHHH, \UHHHHHHHH) read back, all else as it stands, so that a name written by OneLine
// reads back byte for byte. nullopt for a backslash that begins none of them, or a \u or \U
// that names no character (a surrogate, above U+10FFFF).
std::optional<std::string> ReadEscapedLine(std::string_view line);

}  // namespace ctl
