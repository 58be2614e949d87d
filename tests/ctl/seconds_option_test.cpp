/*
 * Checks both directions of the seconds option: text to milliseconds, and milliseconds back to
 * text.
 */
#include "ctl/command_line/seconds_option.h"

#include <gtest/gtest.h>

namespace {

using std::chrono::milliseconds;

TEST(SecondsOptionTest, TakesWholeSecondsAndUpToThreeDecimals) {
  // The last two whole numbers fix the upper bound: 2147483647 is taken and one more refused,
  // while its value in milliseconds needs more than 32 bits.
  const struct {
    const char* text;
    std::optional<milliseconds> value;
  } cases[] = {
      {"5", milliseconds(5000)},
      {"4.5", milliseconds(4500)},
      {"0.25", milliseconds(250)},
      {".5", milliseconds(500)},
      {"5.", milliseconds(5000)},
      {"0.001", milliseconds(1)},
      {"0", milliseconds(0)},
      {"007.100", milliseconds(7100)},
      {"2147483647", milliseconds(2147483647000)},
      {"1.2345", std::nullopt},
      {"", std::nullopt},
      {".", std::nullopt},
      {"-1", std::nullopt},
      {"+1", std::nullopt},
      {"1e3", std::nullopt},
      {"4,5", std::nullopt},
      {"1 ", std::nullopt},
      {"2147483648", std::nullopt},
      {"nan", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ctl::SecondsValue(c.text), c.value) << '"' << c.text << '"';
  }
}

TEST(SecondsOptionTest, ShowsADurationAsItWasGiven) {
  // Only shortest forms can come back unchanged: "5." and "5" both give 5000 ms, so the duration
  // no longer tells them apart.
  for (const char* text : {"5", "4.5", "0.25", "0.001", "0", "12.05"}) {
    EXPECT_EQ(ctl::SecondsText(*ctl::SecondsValue(text)), text);
  }
}

}  // namespace
