#include "ctl/rule_text.h"

#include <charconv>

#include "tuner/band.h"
#include "tuner/volume_levels.h"

namespace ctl {

namespace {

// The shortest text that reads back as the limit: "70", "87.5".
std::string MHzText(float mhz) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, mhz).ptr;
  return std::string(text, end);
}

}  // namespace

std::string BandLimitsText() {
  return MHzText(kBandLowMHz) + " and " + MHzText(kBandHighMHz);
}

std::string BandLowText() {
  return MHzText(kBandLowMHz);
}

std::string VolumeLevelsText() {
  return "0 to " + std::to_string(kTopVolumeLevel);
}

}  // namespace ctl
