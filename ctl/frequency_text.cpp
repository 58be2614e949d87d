// TEMPORARY COPY, see frequency_text.h.
#include "ctl/frequency_text.h"

#include <cstdio>

std::string FrequencyText(long double mhz, std::string_view decimalSeparator) {
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.2Lf", mhz);
  std::string text(digits);
  // A small negative such as -0.004 rounds to "-0.00"; zero is shown without a sign.
  if (text == "-0.00") text = "0.00";
  // Text without a point stays as printed.
  if (const auto point = text.find('.'); point != std::string::npos) {
    text.replace(point, 1, decimalSeparator);
  }
  return text;
}
