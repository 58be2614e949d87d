#include "display/frequency_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

struct DisplayCase {
  long double mhz;
  const char* separator;
  const char* shown;
};

TEST(FrequencyText, RoundsTheEighteenDigitFormHalfUp) {
  const DisplayCase cases[] = {
      {103.4L, ".", "103.40"},
      {0.125L, ".", "0.13"},
      // The nearest long double lies below 2.675, but its 18-digit form does not.
      {2.675L, ".", "2.68"},
      {99.995L, ".", "100.00"},
      {9.995L, ".", "10.00"},
      {0.995L, ".", "1.00"},
      {-0.001L, ".", "0.00"},
      {-0.0L, ".", "0.00"},
      {0.0L, ".", "0.00"},
      {0.005L, ".", "0.01"},
      {0.0049L, ".", "0.00"},
      {1e-30L, ".", "0.00"},
      {-2.675L, ".", "-2.68"},
      {1234.5L, ".", "1234.50"},
      {87.5L, ".", "87.50"},
      {70.0L, ".", "70.00"},
      {103.4L, ",", "103,40"},
      {1e20L, ".", "100000000000000000000.00"},
      // Past 18 digits everything is rounded away.
      {123456789012345678901.0L, ".", "123456789012345679000.00"},
      // From 10^27 on, as exactly as below it.
      {1e27L, ".", "1000000000000000000000000000.00"},
      {1e30L, ".", "1000000000000000000000000000000.00"},
      {123456789012345678901234567890.0L, ".", "123456789012345679000000000000.00"},
      {9.99999999999999999999e30L, ".", "10000000000000000000000000000000.00"},
      {-1e30L, ",", "-1000000000000000000000000000000,00"},
      // Just below the powers of ten that are not exact.
      {0.0999999999999999999L, ".", "0.10"},
      {0.00999999999999999999L, ".", "0.01"},
  };
  for (const DisplayCase& c : cases) {
    EXPECT_EQ(FrequencyText(c.mhz, c.separator), c.shown) << static_cast<double>(c.mhz);
  }
}

// The last candidates of a search lie a few units of the last place from the band limits.
TEST(FrequencyText, ShowsValuesJustInsideTheBandLimitsAsTheLimits) {
  EXPECT_EQ(FrequencyText(std::nextafter(110.0L, 0.0L), "."), "110.00");
  EXPECT_EQ(FrequencyText(110.0L - 9e-17L, "."), "110.00");
  EXPECT_EQ(FrequencyText(std::nextafter(70.0L, 100.0L), "."), "70.00");
  EXPECT_EQ(FrequencyText(70.0L + 4.6e-16L, "."), "70.00");
  // Stepping by 0.1 from 103.4 the way a search does lands on the tenths.
  long double candidate = 103.4L;
  for (int i = 0; i < 6; ++i) candidate += 0.1L;
  EXPECT_EQ(FrequencyText(candidate, "."), "104.00");
}

// Away from halves in the 18-digit form the rule and the C library's "%.2Lf" agree: on every
// candidate of a search over the band, from its bottom and from the starting 103.4, both ways.
TEST(FrequencyText, ShowsEverySearchedFrequencyAsTwoDecimalsPrintfDoes) {
  std::vector<long double> searched;
  for (const long double start : {70.0L, 103.4L}) {
    for (long double f = start + 0.1L; f < 110.0L; f += 0.1L) searched.push_back(f);
    for (long double f = searched.back() - 0.1L; f > 70.0L; f -= 0.1L) searched.push_back(f);
  }
  for (const long double mhz : searched) {
    char printed[32];
    std::snprintf(printed, sizeof printed, "%.2Lf", mhz);
    ASSERT_EQ(FrequencyText(mhz, "."), printed) << static_cast<double>(mhz);
  }
}

TEST(FrequencyText, NamesValuesThatAreNotNumbers) {
  EXPECT_EQ(FrequencyText(NAN, "."), "NAN");
  EXPECT_EQ(FrequencyText(INFINITY, "."), "INF");
  EXPECT_EQ(FrequencyText(-INFINITY, "."), "-INF");
}

}  // namespace
