#pragma once

#include <chrono>
#include <cstddef>

#include "ctl/output/output.h"

namespace ctl {

// A scan's progress on a terminal: one line, written over in place, with the frequency reached
// and the stations found so far; erased when the scan ends, so that nothing of it stays
// between the lines that follow.
class ScanProgress {
 public:
  explicit ScanProgress(Output& terminal) : terminal_(terminal) {}
  ~ScanProgress() { Erase(); }
  ScanProgress(const ScanProgress&) = delete;
  ScanProgress& operator=(const ScanProgress&) = delete;

  // At most every 50 ms, unless what it says is new (naming).
  void Reached(long double mhz, std::size_t found);
  // While the scan waits for the name of the station at mhz.
  void Naming(long double mhz, std::size_t found);
  void Erase();

 private:
  void Show(long double mhz, std::size_t found, bool naming);

  Output& terminal_;
  std::chrono::steady_clock::time_point shownAt_{};
  bool shown_ = false;
};

}  // namespace ctl
