#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace platform {

// Text that a station sends by RDS (its programme service name, its radio text) in the RDS
// character set, the basic code table of EN 50067 Annex E, as UTF-8: 0x20 to 0x7D much as
// ASCII (0x24 is the currency sign, 0x5E a horizontal bar, 0x60 a double vertical line, 0x7E an
// overline), 0x80 to 0xFE the table's accented letters and signs. The control codes (a line
// break or the end of a headline in a radio text, NUL padding) and the codes that the table
// leaves empty each become a space, and the soft hyphen (0x1F) is left out, so that the text
// holds no control character.
std::string Utf8FromRds(std::span<const std::uint8_t> bytes);

}  // namespace platform
