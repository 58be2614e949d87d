#include "display/frequency_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kSignificantDigits = 18;
constexpr int kDecimals = 2;
constexpr long double kLowestEighteenDigits = 1e17L;
constexpr long double kPastEighteenDigits = 1e18L;

// Ten to the power of n for n up to 27, where 5^n still fits a 64-bit significand: all exact.
constexpr int kExactPowers = 28;
constexpr std::array<long double, kExactPowers> kPowersOfTen = [] {
  std::array<long double, kExactPowers> powers{};
  long double power = 1.0L;
  for (long double& p : powers) {
    p = power;
    power *= 10.0L;
  }
  return powers;
}();

// x scaled by ten to the power of n, for |n| below kExactPowers: one rounding.
long double Scale(long double x, int n) {
  return n >= 0 ? x * kPowersOfTen[n] : x / kPowersOfTen[-n];
}

// The power of ten of the leading digit of 0.001 <= x < 10^27, floor(log10(x)): exact by
// comparison from 1 up, where the powers of ten are exact; below 1 by comparison with the
// nearest long doubles of 0.1 and 0.01, which may be one off at those powers.
int DecimalExponent(long double x) {
  if (x < 1.0L) return x >= 0.1L ? -1 : x >= 0.01L ? -2 : -3;
  int exponent = 0;
  while (x >= kPowersOfTen[exponent + 1]) ++exponent;
  return exponent;
}

// From 10^27 on, where the powers of ten are no longer exact, the C library's conversion gives
// the 18 digits and the exponent exactly ("d.ddd...de+N"; the separator, which the locale
// chooses, is skipped).
std::uint64_t PrintedSignificantDigits(long double x, int& scale) {
  char printed[64];
  std::snprintf(printed, sizeof printed, "%.*Le", kSignificantDigits - 1, x);
  std::uint64_t digits = 0;
  const char* p = printed;
  for (; *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
  }
  int exponent = 0;
  const char* end = printed + std::strlen(printed);
  std::from_chars(p + (p[1] == '+' ? 2 : 1), end, exponent);
  scale = kSignificantDigits - 1 - exponent;
  return digits;
}

// The 18 most significant digits of x >= 0.001 as an integer, rounded to nearest with ties to
// even, and the power of ten by which they were scaled: x is about digits / 10^scale.
std::uint64_t SignificantDigits(long double x, int& scale) {
  if (x >= kPowersOfTen.back()) return PrintedSignificantDigits(x, scale);
  scale = kSignificantDigits - 1 - DecimalExponent(x);
  long double scaled = Scale(x, scale);
  // Corrected before rounding: the rounded value reaches 10^18 exactly when the scaled one is
  // at least 10^18 - 0.5 (a tie goes to the even 10^18), and stays below 10^17 exactly when
  // the scaled one is below 10^17 - 0.5. Both bounds are exact in extended precision.
  if (scaled >= kPastEighteenDigits - 0.5L) {
    --scale;
    scaled = Scale(x, scale);
  } else if (scaled < kLowestEighteenDigits - 0.5L) {
    ++scale;
    scaled = Scale(x, scale);
  }
  return static_cast<std::uint64_t>(std::llrint(scaled));
}

std::string DigitsOf(std::uint64_t n) {
  char text[20];
  return std::string(text, std::to_chars(text, text + sizeof text, n).ptr);
}

// x >= 0.001 in hundredths, as digits: the 18-digit form cut after the second decimal and
// rounded half up (the first dropped digit 5 or more), carrying leftwards.
std::string Hundredths(long double x) {
  int scale = 0;
  const std::uint64_t digits = SignificantDigits(x, scale);
  const int dropped = scale - kDecimals;  // x >= 0.001 keeps this at 18 or fewer
  if (dropped <= 0) {  // every digit kept; zeros fill the places below the 18 digits
    return DigitsOf(digits).append(static_cast<std::size_t>(-dropped), '0');
  }
  std::uint64_t unit = 1;
  for (int i = 0; i < dropped; ++i) unit *= 10;
  return DigitsOf(digits / unit + (digits % unit >= unit / 2 ? 1 : 0));
}

}  // namespace

std::string FrequencyText(long double mhz, std::string_view decimalSeparator) {
  if (std::isnan(mhz)) return "NAN";
  if (std::isinf(mhz)) return mhz < 0 ? "-INF" : "INF";

  const long double magnitude = std::fabs(mhz);
  // Below a thousandth even the rounding to 18 digits cannot reach 0.005.
  std::string hundredths = magnitude >= 0.001L ? Hundredths(magnitude) : "0";
  const bool zero = hundredths == "0";
  if (hundredths.size() <= kDecimals) hundredths.insert(0, kDecimals + 1 - hundredths.size(), '0');
  const std::size_t integerDigits = hundredths.size() - kDecimals;

  std::string text;
  if (mhz < 0 && !zero) text += '-';
  text.append(hundredths, 0, integerDigits);
  text += decimalSeparator;
  text.append(hundredths, integerDigits, kDecimals);
  return text;
}
