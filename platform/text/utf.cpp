/*
 * Converts between UTF-8, UTF-16 and code points, and classifies format characters. DecodeUtf8 is
 * the one place that judges whether UTF-8 is well formed; NextCodePoint, ValidUtf8 and
 * Utf16FromUtf8 rely on its verdict and its length. That length is at least 1, so loops that
 * advance by it end on any input. Malformed input never fails a conversion: it becomes U+FFFD.
 */
#include "platform/text/utf.h"

#include <algorithm>
#include <iterator>

namespace platform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsSurrogate(char32_t c) {
  return c >= 0xD800 && c <= 0xDFFF;
}

}  // namespace

void AppendUtf8(std::string& out, char32_t c) {
  // Replaced before the length is chosen, so the branches below see only values that UTF-8 can
  // encode.
  if (IsSurrogate(c) || c > 0x10FFFF) c = kReplacement;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // Splits 16 bits as 4, 6 and 6: U+20AC gives E2 82 AC.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The well-formed byte sequences are those of the Unicode standard's table 3-7: the second
// byte's range depends on the first (which rules out overlong forms, surrogates and code
// points above U+10FFFF), every later one is 80..BF.
Utf8Sequence DecodeUtf8(std::string_view text, std::size_t i) {
  // Bytes are compared as unsigned, since char may be signed. The caller must pass i below
  // text.size(), as the lead byte is read without a check.
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) return {lead, 1, true};
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the second byte's range
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    // A continuation byte without a lead, C0 or C1 (overlong forms only), or F5 and above: one
    // byte is given up.
    return {kReplacement, 1, false};
  }
  // Keeps the lead's payload bits: the mask is 1F for two bytes, 0F for three and 07 for four.
  char32_t c = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    // An ill-formed sequence ends before the first byte that cannot continue it: its maximal
    // subpart, which gives one U+FFFD.
    if (i + k >= text.size()) return {kReplacement, k, false};
    const unsigned char next = byte(i + k);
    // Only the second byte has the narrowed range. For E2 82 41 the loop stops at k = 2, so the
    // length is 2 and the 41 is decoded next as a letter A.
    if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) {
      return {kReplacement, k, false};
    }
    c = (c << 6) | (next & 0x3F);
  }
  return {c, length, true};
}

char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  const Utf8Sequence sequence = DecodeUtf8(text, i);
  i += sequence.length;
  return sequence.value;
}

namespace {

// Both ends belong to the range. The binary search in IsFormatCharacter needs the table ascending
// and without overlaps.
struct Range {
  char32_t first, last;
};

// Every code point of general category Cf in Unicode 15.0 (DerivedGeneralCategory.txt), in
// ascending order.
constexpr Range kFormatCharacters[] = {
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
    {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},
    {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},
    {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
    {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
};

}  // namespace

bool IsFormatCharacter(char32_t c) {
  // The first range that does not end before c.
  const Range* range = std::lower_bound(std::begin(kFormatCharacters), std::end(kFormatCharacters),
                                        c, [](const Range& r, char32_t v) { return r.last < v; });
  // The range found may begin after c: U+200C lies in 200B..200F, but U+2065 finds 2066..206F and
  // is not a format character.
  return range != std::end(kFormatCharacters) && range->first <= c;
}

std::string ValidUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Sequence sequence = DecodeUtf8(text, i);
    if (sequence.valid) {
      out.append(text.substr(i, sequence.length));
    } else {
      AppendUtf8(out, kReplacement);
    }
    i += sequence.length;
  }
  return out;
}

std::string Utf8FromUtf16(std::u16string_view wide) {
  std::string out;
  out.reserve(wide.size());
  for (std::size_t i = 0; i < wide.size(); ++i) {
    char32_t c = wide[i];
    // A high surrogate counts only with a low one right after it; either one alone falls to the
    // next branch.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 &&
        wide[i + 1] <= 0xDFFF) {
      // The increment consumes the low surrogate too: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
      // U+1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (wide[++i] - 0xDC00);
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = kReplacement;
    }
    AppendUtf8(out, c);
  }
  return out;
}

std::u16string Utf16FromUtf8(std::string_view narrow) {
  std::u16string out;
  // Enough for any input: no sequence gives more UTF-16 units than it has bytes.
  out.reserve(narrow.size());
  for (std::size_t i = 0; i < narrow.size();) {
    const char32_t c = NextCodePoint(narrow, i);
    if (c >= 0x10000) {
      // The 20 bits above 0x10000 are split in two halves of 10: U+1F600 leaves 0xF600, giving
      // D83D and DE00.
      out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

}  // namespace platform
