#include "ctl/scan.h"

#include <cmath>

#include "ctl/session.h"
#include "tuner/band.h"

namespace ctl {

ScanResult ScanBand(TDSTVTuner& tuner, const std::function<bool()>& stopRequested) {
  ScanResult result;
  result.volume = tuner.GetVolume();
  // Each Seek mutes and restores by itself; muting around them all keeps the sound off
  // between two stations, and each Seek then restores the 0 it read.
  tuner.SetVolume(0);
  // The smallest frequency above the limit: its first search step is the band's first
  // 0.1 MHz step, and the component is never left at a frequency outside the band.
  const long double low = kBandLowMHz;
  const long double high = kBandHighMHz;
  tuner.SetFrequency(std::nextafter(low, high));
  for (;;) {
    if (stopRequested()) {
      result.interrupted = true;
      break;
    }
    if (!tuner.Seek(true, stopRequested)) {
      result.interrupted = stopRequested();
      break;
    }
    result.stations.push_back({tuner.Frequency(), tuner.GetSignalStrength()});
  }
  tuner.SetVolume(result.volume);
  return result;
}

ScanResult ScanBand(Session& session) {
  return ScanBand(session.Tuner(), [&] { return session.SearchMustEnd(); });
}

}  // namespace ctl
