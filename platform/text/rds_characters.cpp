#include "platform/text/rds_characters.h"

#include "platform/text/utf.h"

namespace platform {

namespace {

// The code table's columns 8 to F, in code order.
constexpr char32_t kHigh[128] = {
    // 0x80
    U'á',
    U'à',
    U'é',
    U'è',
    U'í',
    U'ì',
    U'ó',
    U'ò',
    U'ú',
    U'ù',
    U'Ñ',
    U'Ç',
    U'Ş',
    U'ß',
    U'¡',
    U'Ĳ',
    // 0x90
    U'â',
    U'ä',
    U'ê',
    U'ë',
    U'î',
    U'ï',
    U'ô',
    U'ö',
    U'û',
    U'ü',
    U'ñ',
    U'ç',
    U'ş',
    U'ǧ',
    U'ı',
    U'ĳ',
    // 0xA0
    U'ª',
    U'α',
    U'©',
    U'‰',
    U'Ǧ',
    U'ě',
    U'ň',
    U'ő',
    U'π',
    U'€',
    U'£',
    U'$',
    U'←',
    U'↑',
    U'→',
    U'↓',
    // 0xB0
    U'º',
    U'¹',
    U'²',
    U'³',
    U'±',
    U'İ',
    U'ń',
    U'ű',
    U'µ',
    U'¿',
    U'÷',
    U'°',
    U'¼',
    U'½',
    U'¾',
    U'§',
    // 0xC0
    U'Á',
    U'À',
    U'É',
    U'È',
    U'Í',
    U'Ì',
    U'Ó',
    U'Ò',
    U'Ú',
    U'Ù',
    U'Ř',
    U'Č',
    U'Š',
    U'Ž',
    U'Ð',
    U'Ŀ',
    // 0xD0
    U'Â',
    U'Ä',
    U'Ê',
    U'Ë',
    U'Î',
    U'Ï',
    U'Ô',
    U'Ö',
    U'Û',
    U'Ü',
    U'ř',
    U'č',
    U'š',
    U'ž',
    U'đ',
    U'ŀ',
    // 0xE0
    U'Ã',
    U'Å',
    U'Æ',
    U'Œ',
    U'ŷ',
    U'Ý',
    U'Õ',
    U'Ø',
    U'Þ',
    U'Ŋ',
    U'Ŕ',
    U'Ć',
    U'Ś',
    U'Ź',
    U'Ŧ',
    U'ð',
    // 0xF0: 0xFF is empty
    U'ã',
    U'å',
    U'æ',
    U'œ',
    U'ŵ',
    U'ý',
    U'õ',
    U'ø',
    U'þ',
    U'ŋ',
    U'ŕ',
    U'ć',
    U'ś',
    U'ź',
    U'ŧ',
    U' ',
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
  return kHigh[code - 0x80];
}

}  // namespace

std::string Utf8FromRds(std::span<const std::uint8_t> bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (const std::uint8_t code : bytes) {
    if (code != kSoftHyphen) AppendUtf8(text, Character(code));
  }
  return text;
}

}  // namespace platform
