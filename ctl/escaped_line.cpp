/*
 * Turns an escaped line back into its text in one pass from left to right. ReadEscapedLine copies
 * plain bytes and acts on the letter after each backslash, HexValue reads the digits of the
 * numeric escapes, and IsCharacter refuses numbers that are no character. One malformed escape
 * gives up the whole line, so a caller gets all of the text or none.
 */
#include "ctl/escaped_line.h"

#include <cstddef>

#include "platform/text/utf.h"

namespace ctl {

namespace {

// Each digit shifts the value by four bits, so "1F" gives 1, then 16 + 15 = 31. The caller passes
// at most eight digits, which just fill 32 bits.
std::optional<char32_t> HexValue(std::string_view digits) {
  char32_t value = 0;
  for (const char digit : digits) {
    value <<= 4;
    if (digit >= '0' && digit <= '9') {
      value |= static_cast<char32_t>(digit - '0');
    } else if (digit >= 'A' && digit <= 'F') {
      value |= static_cast<char32_t>(digit - 'A' + 10);
    } else if (digit >= 'a' && digit <= 'f') {
      value |= static_cast<char32_t>(digit - 'a' + 10);
    } else {
      return std::nullopt;
    }
  }
  return value;
}

bool IsCharacter(char32_t c) {
  return c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
}

}  // namespace

std::optional<std::string> ReadEscapedLine(std::string_view line) {
  std::string text;
  text.reserve(line.size());
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '\\') {
      text += line[i];
      continue;
    }
    if (++i == line.size()) return std::nullopt;
    const char kind = line[i];
    if (kind == '\\') {
      text += '\\';
    } else if (kind == 'n') {
      text += '\n';
    } else if (kind == 't') {
      text += '\t';
    } else if (kind == 'x' || kind == 'u' || kind == 'U') {
      const std::size_t width = kind == 'x' ? 2 : kind == 'u' ? 4 : 8;
      // i stands on the kind letter: "\x4" has one digit left where two are needed. substr would
      // cut the piece short without complaint.
      if (line.size() - i - 1 < width) return std::nullopt;
      const auto value = HexValue(line.substr(i + 1, width));
      if (!value) return std::nullopt;
      // Leaves i on the last digit; the loop's own step moves past it.
      i += width;
      if (kind == 'x') {
        // A byte as it stands: OneLine writes \xHH for bytes that are not UTF-8 too.
        text += static_cast<char>(*value);
      } else if (IsCharacter(*value)) {
        platform::AppendUtf8(text, *value);
      } else {
        return std::nullopt;
      }
    } else {
      return std::nullopt;
    }
  }
  return text;
}

}  // namespace ctl
