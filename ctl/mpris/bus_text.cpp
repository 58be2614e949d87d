/*
 * Decodes and re-encodes text one code point at a time, blanking control characters on the way.
 */
#include "ctl/mpris/bus_text.h"

#include "platform/text/utf.h"

namespace ctl::mpris {

std::string BusText(std::string_view text) {
  std::string published;
  published.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    // Moves i forward; the loop has no other step.
    const char32_t c = platform::NextCodePoint(text, i);
    const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
    platform::AppendUtf8(published, control ? U' ' : c);
  }
  return published;
}

}  // namespace ctl::mpris
