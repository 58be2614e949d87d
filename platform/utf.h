#pragma once

#include <string>
#include <string_view>

namespace platform {

// UTF-16 (the platform's wide strings) to UTF-8 and back; malformed input gives U+FFFD.
std::string Utf8FromUtf16(std::u16string_view wide);
std::u16string Utf16FromUtf8(std::string_view narrow);

// Decodes the code point at text[i] and moves i past it.
char32_t NextCodePoint(std::string_view text, std::size_t& i);
void AppendUtf8(std::string& out, char32_t c);

}  // namespace platform
