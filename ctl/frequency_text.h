#pragma once

#include <string>
#include <string_view>

// TEMPORARY COPY: stands in for the shared app/frequency_text.h until that lands, and is to be
// deleted then so that the display rule has one implementation. Unlike the shared rule it rounds
// the value itself ("%.2Lf") rather than its 18-digit form, which gives the same text for every
// frequency on the 0.1 MHz search grid.
std::string FrequencyText(long double mhz, std::string_view decimalSeparator);
