/*
 * Converts UTF-16 names to UTF-8 and folds letter case in UTF-8 text. FoldCase decodes one code
 * point at a time, folds it and encodes it again; ASCII is handled by arithmetic and the rest by
 * the system's lower-case mapping.
 */
#include "tuner/text.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <locale.h>

#include <cwctype>
#endif

#include "platform/text/utf.h"

namespace {

#ifdef _WIN32
// The system's own lower-case mapping of one code point, in the invariant locale.
char32_t LowerCase(char32_t c) {
  wchar_t units[2];
  int length = 1;
  if (c < 0x10000) {
    units[0] = static_cast<wchar_t>(c);
  } else {
    // Code points above U+FFFF need a surrogate pair: U+10400 leaves 0x400, which gives D801 and
    // DC00.
    units[0] = static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
    units[1] = static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    length = 2;
  }
  wchar_t lower[2];
  // A failed call returns 0, which never equals length, so the character is kept as it is.
  if (LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_LOWERCASE, units, length, lower, 2, nullptr,
                    nullptr, 0) != length) {
    return c;
  }
  if (length == 1) return lower[0];
  return 0x10000 + ((char32_t(lower[0]) - 0xD800) << 10) + (char32_t(lower[1]) - 0xDC00);
}
#else
char32_t LowerCase(char32_t c) {
  // Created once, on first use, so folding doesn't depend on the locale the process has set.
  static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  if (!utf8) return c;
  return static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), utf8));
}
#endif

char32_t Fold(char32_t c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
  return LowerCase(c);
}

}  // namespace

std::string NarrowFromWide(std::basic_string_view<platform::WideChar> wide) {
  // The same UTF-16 code units, whether the system types them as char16_t or as wchar_t.
  return platform::Utf8FromUtf16(std::u16string(wide.begin(), wide.end()));
}

std::string FoldCase(std::string_view text) {
  std::string folded;
  folded.reserve(text.size());
  // NextCodePoint moves i past the bytes it read.
  for (std::size_t i = 0; i < text.size();) {
    platform::AppendUtf8(folded, Fold(platform::NextCodePoint(text, i)));
  }
  return folded;
}
