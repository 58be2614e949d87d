#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// UTF-16 (the platform's wide strings) to UTF-8 and back; malformed input gives U+FFFD.
std::string Utf8FromUtf16(std::u16string_view wide);
std::u16string Utf16FromUtf8(std::string_view narrow);

// One character's bytes at a position of UTF-8 text: a well-formed sequence (overlong forms,
// surrogates and values above U+10FFFF are not), or else the maximal subpart of an ill-formed
// one, at least one byte, which stands for one U+FFFD as the Unicode standard recommends.
struct Utf8Sequence {
  char32_t value;  // U+FFFD when not valid
  std::size_t length;
  bool valid;
};
Utf8Sequence DecodeUtf8(std::string_view text, std::size_t i);

// Decodes the code point at text[i] and moves i past it.
char32_t NextCodePoint(std::string_view text, std::size_t& i);
// Appends c's UTF-8 bytes; U+FFFD for a surrogate or a value above U+10FFFF.
void AppendUtf8(std::string& out, char32_t c);

// Whether c is a format character (general category Cf): invisible by itself, such as ZERO
// WIDTH SPACE, or one that changes how the text around it shows, such as RIGHT-TO-LEFT
// OVERRIDE.
bool IsFormatCharacter(char32_t c);

// text with each ill-formed sequence (each maximal subpart) replaced by U+FFFD.
std::string ValidUtf8(std::string_view text);

}  // namespace platform
