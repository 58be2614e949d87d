/*
 * Turns the band and volume constants into the wording that help and messages use, so that the
 * text follows the constants when they change.
 */
#include "ctl/command_line/rule_text.h"

#include <string>

#include "platform/devices/band.h"
#include "tuner/volume_levels.h"

namespace ctl {

namespace {

// The cast drops a fraction, so 87.5 would compare unequal to 87; MHzText relies on this.
constexpr bool IsWhole(float mhz) {
  return mhz == static_cast<float>(static_cast<int>(mhz));
}
static_assert(IsWhole(kBandLowMHz) && IsWhole(kBandHighMHz), "the band's limits are whole MHz");

// A limit's text, the whole number: "70".
std::string MHzText(float mhz) {
  return std::to_string(static_cast<int>(mhz));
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
