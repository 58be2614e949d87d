/*
 * Reads the settle time from the environment and words the complaint about a bad one.
 * ParseSettleTime holds the only rule, so the text that gets a message is the same text that falls
 * back to no wait.
 */
#include "platform/v4l2/device.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace v4l2 {

namespace {

constexpr char kSettleVariable[] = "TVFM_V4L2_SETTLE_MS";
constexpr int kLongestSettleMs = 500;

}  // namespace

std::optional<std::chrono::milliseconds> ParseSettleTime(const char* text) {
  if (!text || !*text) return std::chrono::milliseconds(0);
  const std::string_view digits(text);
  int ms = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), ms);
  // Parsing stops at the first character that is no digit, so "20ms" leaves end short of the
  // text's end and is refused; "501" parses but is over the limit.
  if (error != std::errc() || end != digits.data() + digits.size() || ms < 0 ||
      ms > kLongestSettleMs) {
    return std::nullopt;
  }
  return std::chrono::milliseconds(ms);
}

std::chrono::milliseconds SettleTimeFromEnvironment() {
  return ParseSettleTime(std::getenv(kSettleVariable)).value_or(std::chrono::milliseconds(0));
}

std::string RefusedSettleTime() {
  const char* text = std::getenv(kSettleVariable);
  // An unset variable parses as 0 and returns here, so text is not null below.
  if (ParseSettleTime(text)) return {};
  return std::string(kSettleVariable) + ": \"" + text +
         "\" is not a whole number of milliseconds from 0 to " + std::to_string(kLongestSettleMs);
}

}  // namespace v4l2
