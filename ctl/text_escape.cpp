/*
 * Both functions copy text byte by byte and put visible escapes in place of control bytes. The
 * JSON form also escapes quotes and backslashes, so a parser can recover the text; the plain form
 * leaves backslashes alone and is for reading only.
 */
#include "ctl/text_escape.h"

#include <cstdio>

namespace ctl {

namespace {

std::string HexEscape(const char* format, unsigned char c) {
  char escape[8];
  std::snprintf(escape, sizeof escape, format, static_cast<unsigned>(c));
  return escape;
}

}  // namespace

std::string JsonQuoted(std::string_view text) {
  std::string out = "\"";
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20 || c == 0x7F) {
          out += HexEscape("\\u%04X", c);
        } else {
          out += ch;
        }
    }
  }
  return out + "\"";
}

std::string OneLine(std::string_view text) {
  std::string out;
  for (const char ch : text) {
    // Unsigned, because where char is signed a UTF-8 byte such as 0xC3 would be negative and pass
    // for a control character.
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      out += HexEscape("\\x%02X", c);
    } else {
      out += ch;
    }
  }
  return out;
}

}  // namespace ctl
