/*
 * Checks how ParseSettleTime reads a settle time from text, where null and empty text both mean
 * zero.
 */
#include <gtest/gtest.h>

#include "platform/v4l2/device.h"

namespace {

using std::chrono::milliseconds;

// Anything but whole milliseconds from 0 to 500 is refused, not clamped or read as 0.
TEST(SettleTimeTest, TakesWholeMillisecondsFromZeroToFiveHundredOnly) {
  const struct {
    const char* text;
    std::optional<milliseconds> settle;
  } cases[] = {
      {nullptr, milliseconds(0)},
      {"", milliseconds(0)},
      {"0", milliseconds(0)},
      {"50", milliseconds(50)},
      {"500", milliseconds(500)},
      {"-1", std::nullopt},
      {"abc", std::nullopt},
      {"99999", std::nullopt},
      {"300ms", std::nullopt},
      {" 50", std::nullopt},
      {"+50", std::nullopt},
      {"501", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "unset");
    // The optional keeps refusal apart from a time of zero: "0" must give 0 ms, while "-1" and the
    // overlong number must give no value.
    EXPECT_EQ(v4l2::ParseSettleTime(c.text), c.settle);
  }
}

}  // namespace
