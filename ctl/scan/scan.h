#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tuner/tdstvtuner.h"

namespace ctl {

struct ScanResult {
  struct Station {
    long double mhz;
    std::int32_t signal;
    std::optional<std::string> name = {};  // its RDS name, when the scan waited for one
  };
  std::vector<Station> stations;
  std::int32_t volume = 0;  // the level read before the scan and set again after it
  bool interrupted = false;
};

// Searches the whole band upward from just above its lower limit, with the component's own
// Seek, and lists every frequency where a search stopped. The sound stays muted from the first
// search to the last; the volume is set back afterwards, also when stopRequested ends the scan
// early (it is asked before each step of each search). atStation, if given, is told of each
// station found while the tuner stands there; false ends the scan as stopRequested does.
ScanResult ScanBand(TDSTVTuner& tuner, const std::function<bool()>& stopRequested,
                    const std::function<bool(ScanResult::Station&)>& atStation = {});

class Session;
struct ScanOptions {
  // Wait so long at each station for its RDS name (scan --names); nullopt: no wait. A station
  // at which the card itself reports no RDS is not waited at.
  std::optional<std::chrono::milliseconds> names;
  // Told of each station once it is complete (named, when names asks), while the scan goes on.
  std::function<void(const ScanResult::Station&)> found;
};
// The scan command's: on the session's component, until the run must halt or the device fails,
// with its progress on the session's terminal, if it has one.
ScanResult ScanBand(Session& session, const ScanOptions& options = {});

}  // namespace ctl
