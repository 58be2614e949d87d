#include "platform/text/rds_characters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/utf.h"

namespace {

std::string Converted(const std::vector<std::uint8_t>& bytes) {
  return platform::Utf8FromRds(bytes);
}

// Codes from every column of the basic code table (EN 50067:1998, Annex E, figure E.1), each
// with the character the table shows there.
TEST(RdsCharactersTest, EachCodeIsTheTablesCharacter) {
  struct Case {
    std::uint8_t code;
    const char* character;
  };
  const Case cases[] = {
      {0x20, " "}, {0x21, "!"}, {0x24, "¤"}, {0x2F, "/"},  {0x30, "0"}, {0x3F, "?"}, {0x40, "@"},
      {0x41, "A"}, {0x5A, "Z"}, {0x5B, "["}, {0x5C, "\\"}, {0x5D, "]"}, {0x5E, "―"}, {0x5F, "_"},
      {0x60, "‖"}, {0x61, "a"}, {0x7A, "z"}, {0x7B, "{"},  {0x7C, "|"}, {0x7D, "}"}, {0x7E, "¯"},
      {0x80, "á"}, {0x82, "é"}, {0x8A, "Ñ"}, {0x8B, "Ç"},  {0x8C, "Ş"}, {0x8E, "¡"}, {0x8F, "Ĳ"},
      {0x90, "â"}, {0x91, "ä"}, {0x97, "ö"}, {0x99, "ü"},  {0x9D, "ǧ"}, {0x9E, "ı"}, {0x9F, "ĳ"},
      {0xA0, "ª"}, {0xA1, "α"}, {0xA2, "©"}, {0xA3, "‰"},  {0xA4, "Ǧ"}, {0xA8, "π"}, {0xA9, "€"},
      {0xAA, "£"}, {0xAB, "$"}, {0xAC, "←"}, {0xAF, "↓"},  {0xB0, "º"}, {0xB1, "¹"}, {0xB4, "±"},
      {0xB5, "İ"}, {0xB8, "µ"}, {0xB9, "¿"}, {0xBA, "÷"},  {0xBB, "°"}, {0xBC, "¼"}, {0xBF, "§"},
      {0xC0, "Á"}, {0xCA, "Ř"}, {0xCD, "Ž"}, {0xCF, "Ŀ"},  {0xD0, "Â"}, {0xD7, "Ö"}, {0xDA, "ř"},
      {0xDF, "ŀ"}, {0xE0, "Ã"}, {0xE2, "Æ"}, {0xE3, "Œ"},  {0xE4, "ŷ"}, {0xE7, "Ø"}, {0xE8, "Þ"},
      {0xE9, "Ŋ"}, {0xEE, "Ŧ"}, {0xEF, "ð"}, {0xF0, "ã"},  {0xF2, "æ"}, {0xF3, "œ"}, {0xF4, "ŵ"},
      {0xF8, "þ"}, {0xFB, "ć"}, {0xFE, "ŧ"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Converted({c.code}), c.character) << std::hex << int{c.code};
  }
}

// The codes that are no character: each control code and each empty place a space, the soft
// hyphen nothing; so a station's text never puts a control character into an output.
TEST(RdsCharactersTest, ControlCodesAndEmptyPlacesBecomeSpaces) {
  EXPECT_EQ(Converted({'A', 0x00, 'B', 0x0A, 'C', 0x0B, 'D', 0x0D, 'E', 0x1B, 'F'}), "A B C D E F");
  EXPECT_EQ(Converted({'B', 'e', 0x1F, 'r', 'l', 'i', 'n'}), "Berlin");
  EXPECT_EQ(Converted({0x7F, 0xFF}), "  ");
  for (int code = 0; code < 256; ++code) {
    const std::string text = Converted({static_cast<std::uint8_t>(code)});
    EXPECT_EQ(platform::ValidUtf8(text), text) << code;
    std::size_t i = 0;
    while (i < text.size()) {
      const char32_t c = platform::NextCodePoint(text, i);
      EXPECT_FALSE(c < 0x20 || (c >= 0x7F && c <= 0x9F)) << code;
    }
  }
}

}  // namespace
