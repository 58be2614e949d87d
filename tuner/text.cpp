#include "tuner/text.h"

#include <locale.h>

#include <cwctype>

#include "platform/utf.h"

namespace {

char32_t Fold(char32_t c) {
  static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
  if (!utf8) return c;
  return static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), utf8));
}

}  // namespace

std::string NarrowFromWide(std::u16string_view wide) {
  return platform::Utf8FromUtf16(wide);
}

std::string FoldCase(std::string_view text) {
  std::string folded;
  folded.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    platform::AppendUtf8(folded, Fold(platform::NextCodePoint(text, i)));
  }
  return folded;
}
