#include "ctl/command_line/megahertz.h"

#include <algorithm>
#include <cstdlib>

#include "platform/devices/band.h"

namespace ctl {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool SameLetters(std::string_view text, std::string_view lowerCase) {
  return std::equal(text.begin(), text.end(), lowerCase.begin(), lowerCase.end(),
                    [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; });
}

// Consumes the digits at the front of text; how many there were.
std::size_t SkipDigits(std::string_view& text) {
  const auto end = std::find_if_not(text.begin(), text.end(), IsDigit);
  const auto count = static_cast<std::size_t>(end - text.begin());
  text.remove_prefix(count);
  return count;
}

// Consumes a decimal number without sign or exponent ("104", "104.", ".5", "104.00"), as much of
// text as is one; whether there was one.
bool SkipFixed(std::string_view& text) {
  std::size_t digits = SkipDigits(text);
  if (text.starts_with('.')) {
    text.remove_prefix(1);
    digits += SkipDigits(text);
  }
  return digits > 0;
}

// The words besides decimal numbers that the C library reads as numbers: infinities and NaNs,
// in any case, a NaN with or without its parenthesised payload.
bool IsInfinityOrNan(std::string_view text) {
  if (SameLetters(text, "inf") || SameLetters(text, "infinity") || SameLetters(text, "nan")) {
    return true;
  }
  if (text.size() < 5 || !SameLetters(text.substr(0, 4), "nan(") || !text.ends_with(')')) {
    return false;
  }
  const std::string_view payload = text.substr(4, text.size() - 5);
  return std::all_of(payload.begin(), payload.end(), [](char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
  });
}

}  // namespace

std::optional<long double> BandFrequency(const std::string& text) {
  // A word that tune takes for a number is read as one, whatever its form: one that it then
  // refused as no frequency would be 1e2, which is 100.
  if (!IsNumberWord(text)) return std::nullopt;
  // The C library converts every form of the grammar exactly rounded; tvfm-ctl never sets a
  // locale, so its decimal point is '.'.
  const long double value = std::strtold(text.c_str(), nullptr);
  if (!(value > kBandLowMHz && value < kBandHighMHz)) return std::nullopt;
  return value;
}

bool IsNumberWord(const std::string& text) {
  // Read by the grammar alone: a number too large or too small for a long double is a number
  // all the same.
  std::string_view rest = text;
  if (rest.starts_with('+')) rest.remove_prefix(1);
  if (rest.starts_with('-')) rest.remove_prefix(1);
  if (IsInfinityOrNan(rest)) return true;
  if (!SkipFixed(rest)) return false;
  if (rest.starts_with('e') || rest.starts_with('E')) {
    rest.remove_prefix(1);
    if (rest.starts_with('+') || rest.starts_with('-')) rest.remove_prefix(1);
    if (SkipDigits(rest) == 0) return false;
  }
  return rest.empty();
}

}  // namespace ctl
