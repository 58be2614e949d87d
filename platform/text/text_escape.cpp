/*
 * Turns arbitrary bytes into text for one output line or a JSON string, and reads the one-line
 * form back. Both writers step through the input with DecodeUtf8 and advance by the length it
 * reports, so ill-formed bytes are handled in place and the walk goes on after them. The reader
 * works on bytes instead, since everything outside an escape is copied unchanged. A change to the
 * escapes OneLine writes needs the same change in ReadOneLine.
 */
#include "platform/text/text_escape.h"

#include <cstddef>
#include <cstdio>

#include "platform/text/utf.h"

namespace platform {

namespace {

std::string Hex(const char* format, unsigned value) {
  // The longest escape, such as \U000E0001, takes 10 characters and the terminating null.
  char escape[12];
  std::snprintf(escape, sizeof escape, format, value);
  return escape;
}

// The characters that end a line or control a terminal beyond ASCII's: the C1 controls
// (U+0085 NEXT LINE among them), LINE SEPARATOR and PARAGRAPH SEPARATOR.
bool IsWideControl(char32_t c) {
  return (c >= 0x80 && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

// \uHHHH, or \UHHHHHHHH above the Basic Multilingual Plane.
std::string CodePointEscape(char32_t c) {
  return c > 0xFFFF ? Hex("\\U%08X", static_cast<unsigned>(c))
                    : Hex("\\u%04X", static_cast<unsigned>(c));
}

bool IsAsciiControl(char32_t c) {
  return c < 0x20 || c == 0x7F;
}

// Takes digits of either case, 4 bits each: "2028" gives 0x2028. The caller passes at most 8
// digits, which just fill 32 bits.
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

// Excludes surrogates and values above U+10FFFF, which AppendUtf8 would turn into U+FFFD instead
// of refusing.
bool IsCharacter(char32_t c) {
  return c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
}

}  // namespace

std::string OneLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Sequence sequence = DecodeUtf8(text, i);
    const char32_t c = sequence.value;
    // Tested first: the value is U+FFFD here, which would otherwise print as an ordinary character
    // and lose the bytes. A text ending in the cut-off bytes E2 82 shows as \xE2\x82.
    if (!sequence.valid) {
      for (std::size_t k = 0; k < sequence.length; ++k) {
        // Without the unsigned char cast a negative char would be sign-extended and print as more
        // than two digits.
        out += Hex("\\x%02X", static_cast<unsigned char>(text[i + k]));
      }
    } else if (c == '\\') {
      // Doubling keeps a literal backslash followed by n distinct from an escaped newline.
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (IsAsciiControl(c)) {
      out += Hex("\\x%02X", static_cast<unsigned>(c));
    } else if (IsWideControl(c) || IsFormatCharacter(c)) {
      out += CodePointEscape(c);
    } else {
      out.append(text.substr(i, sequence.length));
    }
    i += sequence.length;
  }
  return out;
}

std::string JsonQuoted(std::string_view text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Sequence sequence = DecodeUtf8(text, i);
    const char32_t c = sequence.value;
    // An ill-formed sequence has the value U+FFFD, so it matches no case and reaches the default.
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
        if (IsAsciiControl(c) || IsWideControl(c)) {
          out += Hex("\\u%04X", static_cast<unsigned>(c));
        } else if (sequence.valid) {
          out.append(text.substr(i, sequence.length));
        } else {
          AppendUtf8(out, c);  // U+FFFD
        }
    }
    i += sequence.length;
  }
  return out + "\"";
}

std::optional<std::string> ReadOneLine(std::string_view line) {
  std::string text;
  text.reserve(line.size());
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '\\') {
      text += line[i];
      continue;
    }
    // A backslash at the very end has nothing to escape. Past this check i is a valid index, so
    // the subtraction for the width below cannot wrap.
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
      if (line.size() - i - 1 < width) return std::nullopt;
      const auto value = HexValue(line.substr(i + 1, width));
      if (!value) return std::nullopt;
      i += width;
      if (kind == 'x') {
        // A byte as it stands: OneLine writes \xHH for bytes that are not UTF-8 too.
        text += static_cast<char>(*value);
      } else if (IsCharacter(*value)) {
        AppendUtf8(text, *value);
      } else {
        return std::nullopt;
      }
    } else {
      return std::nullopt;
    }
  }
  return text;
}

}  // namespace platform
