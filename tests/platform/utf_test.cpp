/*
 * Checks the text conversions first directly, then through code that reads text with them. Two
 * tables pair each input with its expected result, so a new case needs only a new row. The last
 * test passes ill-formed bytes through sim::ParseCards and expects the same replacements in the
 * parsed device names.
 */
#include "platform/text/utf.h"

#include <gtest/gtest.h>

#include "platform/sim/sim_syntax.h"

namespace {

const std::string kFFFD = "\xEF\xBF\xBD";

std::string Replaced(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += kFFFD;
  return text;
}

// Ill-formed UTF-8 gives one U+FFFD per maximal subpart, as the Unicode standard recommends:
// overlong forms, surrogates and values above U+10FFFF are ill-formed, never decoded.
TEST(UtfTest, EachIllFormedSubpartBecomesOneReplacementCharacter) {
  // A lead byte and the bytes that can still continue it make one subpart; a byte that cannot
  // starts the next. So E2 82 before x gives one U+FFFD, but E0 80 8A gives three: E0 allows only
  // A0 to BF next, which leaves 80 and 8A each on its own.
  const struct {
    const char* title;
    std::string bytes;
    std::string valid;
  } cases[] = {
      {"well-formed, one to four bytes", "a\xC3\x84\xE2\x82\xAC\xF0\x9F\x93\xBB",
       "a\xC3\x84\xE2\x82\xAC\xF0\x9F\x93\xBB"},
      {"an overlong NUL",
       "AB\xC0\x80"
       "CD",
       "AB" + Replaced(2) + "CD"},
      {"an overlong newline", "A\xE0\x80\x8A", "A" + Replaced(3)},
      {"an overlong four-byte form", "\xF0\x80\x80\x80", Replaced(4)},
      {"a surrogate", "\xED\xA0\x80", Replaced(3)},
      {"above U+10FFFF", "\xF4\x90\x80\x80", Replaced(4)},
      {"no such lead byte", "\xF5\x80\xFF", Replaced(3)},
      {"a truncated sequence is one subpart",
       "\xE2\x82"
       "x\xF0\x9F\x93",
       kFFFD + "x" + kFFFD},
      {"the standard's own example", "\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
       "a" + Replaced(3) + "b" + kFFFD + "c" + Replaced(2) + "d"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(platform::ValidUtf8(c.bytes), c.valid);
    // The round trip must repair the text in the same way, and must carry F0 9F 93 BB, which is
    // U+1F4FB, through the surrogate pair D83D DCFB.
    EXPECT_EQ(platform::Utf8FromUtf16(platform::Utf16FromUtf8(c.bytes)), c.valid);
  }
}

// Each range of format characters, at its ends and just outside them.
TEST(UtfTest, FormatCharactersAreThoseOfCategoryCf) {
  const struct {
    char32_t c;
    bool format;
  } cases[] = {
      {0x0000, false},  {'A', false},      {0x00AC, false},  {0x00AD, true},  {0x00AE, false},
      {0x0600, true},   {0x0605, true},    {0x0606, false},  {0x061C, true},  {0x06DD, true},
      {0x070F, true},   {0x0890, true},    {0x0891, true},   {0x08E2, true},  {0x180E, true},
      {0x200A, false},  {0x200B, true},    {0x200F, true},   {0x2010, false}, {0x2029, false},
      {0x202A, true},   {0x202E, true},    {0x202F, false},  {0x2060, true},  {0x2064, true},
      {0x2065, false},  {0x2066, true},    {0x206F, true},   {0x2070, false}, {0xFEFF, true},
      {0xFFF8, false},  {0xFFF9, true},    {0xFFFB, true},   {0xFFFC, false}, {0x110BD, true},
      {0x110CD, true},  {0x1342F, false},  {0x13430, true},  {0x1343F, true}, {0x13440, false},
      {0x1BCA0, true},  {0x1BCA3, true},   {0x1D173, true},  {0x1D17A, true}, {0x1D17B, false},
      {0xE0000, false}, {0xE0001, true},   {0xE0002, false}, {0xE0020, true}, {0xE007F, true},
      {0xE0080, false}, {0x10FFFF, false},
  };
  for (const auto& c : cases) {
    // The cast makes a failure print the code point as a hexadecimal number.
    EXPECT_EQ(platform::IsFormatCharacter(c.c), c.format) << std::hex << unsigned(c.c);
  }
}

TEST(UtfTest, ASimulatedCardsNameCannotSmuggleAControlCharacterInAnOverlongForm) {
  // The literal is split after \x80 because a hexadecimal escape takes in every hex digit that
  // follows, and C and D are hex digits.
  const sim::ParseResult parsed = sim::ParseCards(
      "tuner:AB\xC0\x80"
      "CD;tuner:A\xE0\x80\x8A");
  ASSERT_EQ(parsed.error, "");
  ASSERT_EQ(parsed.devices.size(), 2u);
  EXPECT_EQ(parsed.devices[0].friendlyName, u"AB\uFFFD\uFFFDCD");
  EXPECT_EQ(parsed.devices[1].friendlyName, u"A\uFFFD\uFFFD\uFFFD");
}

}  // namespace
