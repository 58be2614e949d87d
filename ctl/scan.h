#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "tuner/tdstvtuner.h"

namespace ctl {

struct ScanResult {
  struct Station {
    long double mhz;
    std::int32_t signal;
  };
  std::vector<Station> stations;
  std::int32_t volume = 0;  // the level read before the scan and set again after it
  bool interrupted = false;
};

// Searches the whole band upward from just above its lower limit, with the component's own
// Seek, and lists every frequency where a search stopped. The sound stays muted from the first
// search to the last; the volume is set back afterwards, also when stopRequested ends the scan
// early (it is asked before each step of each search).
ScanResult ScanBand(TDSTVTuner& tuner, const std::function<bool()>& stopRequested);

class Session;
// The scan command's: on the session's component, until the run must halt or the device fails.
ScanResult ScanBand(Session& session);

}  // namespace ctl
