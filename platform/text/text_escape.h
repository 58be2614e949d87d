#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Text for one line of plain output, as a terminal or a reader that splits lines takes it:
// every character that could end a line or control the terminal shows as an escape, so that
// one entry stays one line, and a backslash shows as \\, so that the escapes read back
// unambiguously:
//   \n and \t; \xHH for any other C0 control, for DEL and for each byte that is not part of
//   well-formed UTF-8; \uHHHH for the C1 controls (U+0085 among them), U+2028 and U+2029, and
//   for the format characters (platform/text/utf.h: invisible ones such as U+200B, and those that
//   reorder a line such as U+202E), \UHHHHHHHH for those above U+FFFF.
// Names are data: every device name reaches a terminal through this, and two different
// names never show alike.
std::string OneLine(std::string_view text);

// The text that OneLine shows as line: every escape it writes (\\, \n, \t, \xHH, \uHHHH,
// \UHHHHHHHH) read back, all else as it stands, so that a name written by OneLine reads back
// byte for byte. nullopt for a backslash that begins none of them, or a \u or \U that names no
// character (a surrogate, above U+10FFFF).
std::optional<std::string> ReadOneLine(std::string_view line);

// Text as a JSON string literal, quotes included: valid UTF-8 and valid JSON whatever the
// input. Quotes, backslashes and control characters (C1, U+2028 and U+2029 too) are escaped,
// and each ill-formed UTF-8 sequence becomes U+FFFD; all else passes unchanged.
std::string JsonQuoted(std::string_view text);

}  // namespace platform
