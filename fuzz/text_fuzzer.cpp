#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text/text_escape.h"
#include "platform/text/utf.h"

// Any bytes, as a device name, a setting or an argument may hold them. The decoder must cover
// them exactly, one well-formed character or one maximal ill-formed subpart at a time; the
// plain escape must give well-formed UTF-8 on one line, without a format character, that
// reads back to the input; the JSON escape a well-formed literal without control characters
// that reads back to the input with each ill-formed subpart replaced.
namespace {

[[noreturn]] void Fail() {
  __builtin_trap();
}

// Well-formedness checked the other way round from the decoder: any lead byte's length, then
// the value's range, its shortest form and no surrogate.
bool WellFormed(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80    ? 1
                               : lead >= 0xF8 ? 0
                               : lead >= 0xF0 ? 4
                               : lead >= 0xE0 ? 3
                               : lead >= 0xC0 ? 2
                                              : 0;
    if (length == 0 || i + length > text.size()) return false;
    char32_t c = length == 1 ? lead : lead & (0xFF >> (length + 1));
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      c = (c << 6) | (next & 0x3F);
    }
    constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kShortest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

// Whether any character of well-formed text ends a line or controls a terminal.
bool HasControl(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = platform::NextCodePoint(text, i);
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029) return true;
  }
  return false;
}

// Whether any character of well-formed text is one that shows as nothing or reorders the
// line, which the plain escape never leaves raw.
bool HasFormatCharacter(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    if (platform::IsFormatCharacter(platform::NextCodePoint(text, i))) return true;
  }
  return false;
}

unsigned HexValue(std::string_view digits) {
  unsigned value = 0;
  for (const char d : digits) {
    value = value * 16 + (d <= '9' ? d - '0' : (d | 0x20) - 'a' + 10);
  }
  return value;
}

// Reads a JSON string literal that holds no surrogate escapes.
std::string FromJson(std::string_view literal) {
  if (literal.size() < 2 || literal.front() != '"' || literal.back() != '"') Fail();
  std::string text;
  for (std::size_t i = 1; i + 1 < literal.size(); ++i) {
    if (literal[i] == '"') Fail();
    if (literal[i] != '\\') {
      text += literal[i];
      continue;
    }
    switch (const char kind = literal[++i]) {
      case 'u':
        platform::AppendUtf8(text, HexValue(literal.substr(i + 1, 4)));
        i += 4;
        break;
      case 'b':
        text += '\b';
        break;
      case 'f':
        text += '\f';
        break;
      case 'n':
        text += '\n';
        break;
      case 'r':
        text += '\r';
        break;
      case 't':
        text += '\t';
        break;
      case '"':
      case '\\':
      case '/':
        text += kind;
        break;
      default:
        Fail();
    }
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  bool allWellFormed = true;
  for (std::size_t i = 0; i < text.size();) {
    const platform::Utf8Sequence sequence = platform::DecodeUtf8(text, i);
    if (sequence.length == 0 || i + sequence.length > text.size()) Fail();
    if (sequence.valid) {
      std::string again;
      platform::AppendUtf8(again, sequence.value);
      if (again != text.substr(i, sequence.length)) Fail();  // the shortest form only
    } else if (sequence.value != 0xFFFD) {
      Fail();
    }
    allWellFormed = allWellFormed && sequence.valid;
    i += sequence.length;
  }
  if (allWellFormed != WellFormed(text)) Fail();
  const std::string valid = platform::ValidUtf8(text);
  if (!WellFormed(valid) || (allWellFormed && valid != text)) Fail();
  if (platform::Utf8FromUtf16(platform::Utf16FromUtf8(text)) != valid) Fail();

  const std::string line = platform::OneLine(text);
  if (!WellFormed(line) || HasControl(line) || HasFormatCharacter(line) ||
      platform::ReadOneLine(line) != text) {
    Fail();
  }

  const std::string json = platform::JsonQuoted(text);
  if (!WellFormed(json) || HasControl(json) || FromJson(json) != valid) Fail();
  return 0;
}
