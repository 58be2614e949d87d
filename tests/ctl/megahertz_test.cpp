#include "ctl/command_line/megahertz.h"

#include <gtest/gtest.h>

#include <charconv>
#include <string>

namespace {

// What the C++ library's reader makes of the whole of text, in the form given.
bool FromCharsReadsWhole(const std::string& text, long double& value, std::chars_format format) {
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, value, format);
  return !text.empty() && end == last &&
         (error == std::errc() || error == std::errc::result_out_of_range);
}

// Words at the edges of the grammar: signs, points, exponents, the infinities and NaNs, and
// what the C library reads but the C++ reader does not (hexadecimal, leading space, "+").
const char* const kWords[] = {
    "104",   "104.",    ".5",       "104.00", "0",        "007",       ".",        "",
    "-",     "+",       "-5",       "+5",     "++5",      "+-5",       "1e2",      "1E2",
    "1e+2",  "1e-2",    "1e",       "1e+",    "e2",       ".e2",       "1.e2",     ".5e-3",
    "1e2.5", "1e99999", "1e-99999", "inf",    "INF",      "Infinity",  "infinit",  "-inf",
    "+nan",  "nan",     "NaN",      "nan()",  "nan(0x1)", "nan(a_b9)", "nan(a-b)", "nan(",
    "nanx",  "0x10",    "0X1p3",    " 5",     "5 ",       "1,5",       "Radio 1",  "12a",
    "1..2",  "95.3",    "1_000",    "infx",   "-.5",      "-.",        "5e-",      "9e9e9",
};

TEST(Megahertz, NumberWordsAreWhatTheReaderOfNumbersTakes) {
  for (const std::string word : kWords) {
    // The reader takes no "+", which a word may have all the same.
    const std::string unsigned_ = word.starts_with('+') ? word.substr(1) : word;
    long double value = 0;
    const bool expected = FromCharsReadsWhole(unsigned_, value, std::chars_format::general);
    EXPECT_EQ(ctl::IsNumberWord(word), expected) << '"' << word << '"';
  }
}

// Every number that tune takes for one is read as a frequency, 1e2 as 100.
TEST(Megahertz, BandFrequenciesAreTheNumbersOfTheBandInAnyForm) {
  const char* const frequencies[] = {
      "104",
      "104.",
      ".5",
      "104.00",
      "70",
      "70.0000000000000001",
      "109.99999999999999999",
      "110",
      "95.3",
      "-95.3",
      "1e2",
      "1E2",
      "+1.04e2",
      "1040e-1",
      ".953e+2",
      "+104",
      "-1e2",
      "1e99999",
      "1e-99999",
      "1e2.5",
      "95,3",
      "095.30",
      "87.5000000000000000000000000001",
      "",
      ".",
      " 95",
      "95 ",
      "inf",
      "nan",
      "0x5f",
      "103.4",
  };
  for (const std::string text : frequencies) {
    // The reader takes no "+", which a number may have all the same.
    const std::string unsigned_ = text.starts_with('+') ? text.substr(1) : text;
    long double value = 0;
    const bool read = FromCharsReadsWhole(unsigned_, value, std::chars_format::general) &&
                      value > 70.0L && value < 110.0L;
    const std::optional<long double> mhz = ctl::BandFrequency(text);
    ASSERT_EQ(mhz.has_value(), read) << '"' << text << '"';
    if (mhz) {
      EXPECT_EQ(*mhz, value) << '"' << text << '"';
    }
  }
}

}  // namespace
