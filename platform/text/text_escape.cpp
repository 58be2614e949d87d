#include "platform/text/text_escape.h"

#include <cstdio>

#include "platform/text/utf.h"

namespace platform {

namespace {

std::string Hex(const char* format, unsigned value) {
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

}  // namespace

std::string OneLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Sequence sequence = DecodeUtf8(text, i);
    const char32_t c = sequence.value;
    if (!sequence.valid) {
      for (std::size_t k = 0; k < sequence.length; ++k) {
        out += Hex("\\x%02X", static_cast<unsigned char>(text[i + k]));
      }
    } else if (c == '\\') {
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

}  // namespace platform
