#include "display/frequency_text.h"

#include <cmath>

namespace {

constexpr int kSignificantDigits = 18;
constexpr int kDecimals = 2;
constexpr long double kLowestEighteenDigits = 1e17L;
constexpr long double kPastEighteenDigits = 1e18L;

// Ten to the power of n; exact for n up to 27, where 5^n still fits a 64-bit significand.
long double PowerOfTen(int n) {
  long double power = 1.0L;
  for (int i = 0; i < n; ++i) power *= 10.0L;
  return power;
}

// x scaled by ten to the power of n. Beyond 27 the power of ten itself is rounded, which only
// values far outside any frequency reach.
long double Scale(long double x, int n) {
  if (n >= 0) return n <= 27 ? x * PowerOfTen(n) : x * std::pow(10.0L, n);
  return -n <= 27 ? x / PowerOfTen(-n) : x * std::pow(10.0L, n);
}

// The 18 most significant digits of x > 0, and the power of ten by which they were scaled:
// x is about digits / 10^scale.
std::string SignificantDigits(long double x, int& scale) {
  scale = kSignificantDigits - 1 - static_cast<int>(std::floor(std::log10(x)));
  long double digits = std::nearbyint(Scale(x, scale));
  // log10 may be one off near a power of ten, and rounding may reach the next one.
  if (digits >= kPastEighteenDigits) {
    --scale;
    digits = std::nearbyint(Scale(x, scale));
  } else if (digits < kLowestEighteenDigits) {
    ++scale;
    digits = std::nearbyint(Scale(x, scale));
  }
  return std::to_string(static_cast<unsigned long long>(digits));
}

}  // namespace

std::string FrequencyText(long double mhz, std::string_view decimalSeparator) {
  if (std::isnan(mhz)) return "NAN";
  if (std::isinf(mhz)) return mhz < 0 ? "-INF" : "INF";

  const long double magnitude = std::fabs(mhz);
  // Below a thousandth even the rounding to 18 digits cannot reach 0.005.
  std::string digits = "000";
  int integerDigits = 1;
  if (magnitude >= 0.001L) {
    int scale = 0;
    digits = SignificantDigits(magnitude, scale);
    integerDigits = kSignificantDigits - scale;
    if (integerDigits < 1) {
      digits.insert(0, static_cast<std::size_t>(1 - integerDigits), '0');
      integerDigits = 1;
    }
    const std::size_t wanted = static_cast<std::size_t>(integerDigits + kDecimals + 1);
    if (digits.size() < wanted) digits.append(wanted - digits.size(), '0');
  }

  // Cut after the second decimal, rounding half up with carry.
  const std::size_t kept = static_cast<std::size_t>(integerDigits + kDecimals);
  const bool roundUp = digits[kept] >= '5';
  digits.resize(kept);
  if (roundUp) {
    std::size_t i = kept;
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) {
      digits.insert(0, 1, '1');
      ++integerDigits;
    } else {
      ++digits[i - 1];
    }
  }

  std::size_t first = 0;
  while (first + 1 < static_cast<std::size_t>(integerDigits) && digits[first] == '0') ++first;
  const bool zero = digits.find_first_not_of('0') == std::string::npos;

  std::string text;
  if (mhz < 0 && !zero) text += '-';
  text.append(digits, first, static_cast<std::size_t>(integerDigits) - first);
  text += decimalSeparator;
  text.append(digits, static_cast<std::size_t>(integerDigits), kDecimals);
  return text;
}
