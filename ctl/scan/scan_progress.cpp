/*
 * Draws the scan's status as a single terminal line, each drawing erasing the one before, and
 * flushes it at once because the line never ends in a newline.
 */
#include "ctl/scan/scan_progress.h"

#include <string>

#include "ctl/output/report.h"

namespace ctl {

namespace {

constexpr std::chrono::milliseconds kInterval{50};
constexpr const char* kEraseLine = "\r\x1b[K";

}  // namespace

void ScanProgress::Reached(long double mhz, std::size_t found) {
  // After Erase, shown_ is false, so the next step draws again at once even when less than 50 ms
  // have passed.
  if (shown_ && std::chrono::steady_clock::now() - shownAt_ < kInterval) return;
  Show(mhz, found, false);
}

void ScanProgress::Naming(long double mhz, std::size_t found) {
  Show(mhz, found, true);
}

void ScanProgress::Show(long double mhz, std::size_t found, bool naming) {
  terminal_ << kEraseLine << "scan: " << ShownMHz(mhz) << " MHz, " << found
            << (found == 1 ? " station" : " stations") << " found"
            << (naming ? ", reading its name" : "");
  terminal_.Flush();
  shownAt_ = std::chrono::steady_clock::now();
  shown_ = true;
}

void ScanProgress::Erase() {
  if (!shown_) return;
  terminal_ << kEraseLine;
  terminal_.Flush();
  shown_ = false;
}

}  // namespace ctl
