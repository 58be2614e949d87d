#pragma once

#include <string>
#include <string_view>

// A frequency in megahertz as the window shows it: every digit of the integer part, the
// decimal separator and exactly two decimals, taken from the value's 18 most significant
// decimal digits and rounded half up from there.
std::string FrequencyText(long double mhz, std::string_view decimalSeparator);
