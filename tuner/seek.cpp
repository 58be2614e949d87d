/*
 * Searches the band for a signal in 0.1 MHz steps, with the volume at 0 meanwhile.
 */
#include "platform/devices/band.h"
#include "tuner/tdstvtuner.h"

namespace {

constexpr long double kSearchStep = 0.1L;

}  // namespace

void TDSTVTuner::SetFrequency(long double mhz) {
  if (mhz == FFrequency) return;
  FFrequency = mhz;
  ApplyFrequency();
}

bool TDSTVTuner::Seek(bool upward, const std::function<bool()>& stopRequested) {
  bool found = false;
  long double candidate = upward ? FFrequency + kSearchStep : FFrequency - kSearchStep;
  // Read before muting, since SetVolume(0) can overwrite the level that GetVolume falls back on.
  const std::int32_t saved = GetVolume();
  SetVolume(0);
  // Every step adds to the previous candidate, so the rounding of each step carries on.
  while (candidate > kBandLowMHz && candidate < kBandHighMHz) {
    if (stopRequested && stopRequested()) break;
    SetFrequency(candidate);
    if (GetSignalStrength() > 0) {
      found = true;
      break;
    }
    candidate = upward ? candidate + kSearchStep : candidate - kSearchStep;
  }
  SetVolume(saved);
  // Without a hit, FFrequency keeps the last candidate tried; the starting frequency is not
  // restored.
  return found;
}
