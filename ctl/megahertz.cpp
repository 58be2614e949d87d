#include "ctl/megahertz.h"

#include <charconv>

#include "tuner/band.h"

namespace ctl {

namespace {

bool ReadsWhole(const std::string& text, long double& value, std::chars_format format) {
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, value, format);
  return !text.empty() && error == std::errc() && end == last;
}

}  // namespace

std::optional<long double> BandFrequency(const std::string& text) {
  long double value = 0;
  if (!ReadsWhole(text, value, std::chars_format::fixed)) return std::nullopt;
  if (!(value > kBandLowMHz && value < kBandHighMHz)) return std::nullopt;
  return value;
}

bool IsNumberWord(const std::string& text) {
  // A sign that from_chars does not take, and a number too large or too small for a long
  // double, are numbers all the same.
  const std::string digits = text.starts_with('+') ? text.substr(1) : text;
  long double value = 0;
  const char* last = digits.data() + digits.size();
  const auto [end, error] = std::from_chars(digits.data(), last, value);
  return !digits.empty() && end == last &&
         (error == std::errc() || error == std::errc::result_out_of_range);
}

}  // namespace ctl
