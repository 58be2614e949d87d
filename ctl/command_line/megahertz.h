#pragma once

#include <optional>
#include <string>

namespace ctl {

// A frequency in MHz: a number of any form that IsNumberWord takes ("104", "104.00", "1e2",
// "+1.04e2"), all of text and strictly within the band; nullopt for anything else.
std::optional<long double> BandFrequency(const std::string& text);

// Whether text is a number of any form that a reader takes for one ("104.0", "1e2", "-5",
// "nan"): tune takes such a word for a frequency, and a station's name is never one.
bool IsNumberWord(const std::string& text);

}  // namespace ctl
