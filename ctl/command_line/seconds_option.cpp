/*
 * Converts between the text of a duration in seconds and whole milliseconds, using integers alone
 * so that no decimal is rounded.
 */
#include "ctl/command_line/seconds_option.h"

#include <cstdint>
#include <limits>

namespace ctl {

std::optional<std::chrono::milliseconds> SecondsValue(const std::string& text) {
  std::int64_t whole = 0;
  std::size_t i = 0;
  std::size_t digits = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
    whole = whole * 10 + (text[i] - '0');
    // Checked after each digit, so the 64-bit value cannot overflow however long the text is.
    if (whole > std::numeric_limits<int>::max()) return std::nullopt;
  }
  std::int64_t thousandths = 0;
  if (i < text.size() && text[i] == '.') {
    ++i;
    // The first decimal counts hundreds of milliseconds: "4.25" gives 4000 + 200 + 50.
    std::int64_t scale = 100;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits, scale /= 10) {
      if (scale == 0) return std::nullopt;  // a fourth decimal
      thousandths += (text[i] - '0') * scale;
    }
  }
  // Refuses "" and "." for lack of a digit, and "5s" for what follows the number; "5." passes.
  if (digits == 0 || i != text.size()) return std::nullopt;
  return std::chrono::milliseconds(whole * 1000 + thousandths);
}

std::string SecondsText(std::chrono::milliseconds duration) {
  const std::int64_t ms = duration.count();
  std::string text = std::to_string(ms / 1000);
  if (std::int64_t rest = ms % 1000; rest != 0) {
    // Adding 1000 keeps the leading zeros: 50 becomes "1050", then "050", and "05" once trailing
    // zeros go, so 4050 ms reads "4.05".
    std::string decimals = std::to_string(1000 + rest).substr(1);
    decimals.erase(decimals.find_last_not_of('0') + 1);
    text += "." + decimals;
  }
  return text;
}

std::chrono::milliseconds SecondsOption(Arguments& arguments, const char* command) {
  const std::optional<std::chrono::milliseconds> value =
      arguments.More() ? SecondsValue(arguments.Next()) : std::nullopt;
  if (!value) {
    throw UsageError{std::string(command) +
                     " --seconds needs a number of seconds, 0 or more, with at most three "
                     "decimals (4.5)"};
  }
  return *value;
}

}  // namespace ctl
