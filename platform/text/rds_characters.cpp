/*
 * Maps each byte to one Unicode character and appends it as UTF-8: four exceptions and the ASCII
 * range by code, the upper half by a table.
 */
#include "platform/text/rds_characters.h"

#include <string_view>

#include "platform/text/utf.h"

namespace platform {

namespace {

// The code table's columns 8 to F, each its sixteen characters in code order (0xFF is empty).
constexpr std::string_view kHighColumns[8] = {
    "áàéèíìóòúùÑÇŞß¡Ĳ", "âäêëîïôöûüñçşǧıĳ", "ªα©‰Ǧěňőπ€£$←↑→↓", "º¹²³±İńűµ¿÷°¼½¾§",
    "ÁÀÉÈÍÌÓÒÚÙŘČŠŽÐĿ", "ÂÄÊËÎÏÔÖÛÜřčšžđŀ", "ÃÅÆŒŷÝÕØÞŊŔĆŚŹŦð", "ãåæœŵýõøþŋŕćśźŧ ",
};

constexpr std::uint8_t kSoftHyphen = 0x1F;

char32_t Character(std::uint8_t code) {
  switch (code) {
    case 0x24:
      return U'¤';
    case 0x5E:
      return U'―';
    case 0x60:
      return U'‖';
    case 0x7E:
      return U'¯';
    default:
      break;
  }
  if (code < 0x20 || code == 0x7F) return U' ';
  if (code < 0x80) return code;
  const std::string_view column = kHighColumns[(code - 0x80) / 16];
  // The characters differ in length in UTF-8, so the column is decoded from its start: 0x99 gives
  // column 1, row 9, and ten steps end at ü.
  std::size_t at = 0;
  char32_t c = 0;
  for (int row = 0; row <= code % 16; ++row) c = NextCodePoint(column, at);
  return c;
}

}  // namespace

std::string Utf8FromRds(std::span<const std::uint8_t> bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (const std::uint8_t code : bytes) {
    // Tested here because Character would turn this code into a space.
    if (code != kSoftHyphen) AppendUtf8(text, Character(code));
  }
  return text;
}

}  // namespace platform
