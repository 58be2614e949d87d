#pragma once

#include <string>

namespace ctl {

// The rules that the commands' texts state, built from the constants that make them.

// The band's limits, which a frequency must lie strictly between: "70 and 110".
std::string BandLimitsText();
// Its lower limit alone: "70".
std::string BandLowText();
// The volume levels: "0 to 16".
std::string VolumeLevelsText();

}  // namespace ctl
