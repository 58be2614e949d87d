#pragma once

// The FM band that Seek searches, strictly between these limits, which tvfm-ctl's tune and
// scan take as well. They are floats, as the search has always compared with them; both are
// exact in a float, so a comparison with a long double gives what 70.0L and 110.0L would.
inline constexpr float kBandLowMHz = 70.0f;
inline constexpr float kBandHighMHz = 110.0f;
