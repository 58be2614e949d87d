#pragma once

// The FM band that the tuner component searches, strictly between these limits. The component
// keeps its own limits private; tune validates against the same numbers and scan starts just
// above the lower one.
namespace ctl {

inline constexpr long double kBandLowMHz = 70.0L;
inline constexpr long double kBandHighMHz = 110.0L;

}  // namespace ctl
