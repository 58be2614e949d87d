#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/sim/card.h"

namespace sim {

struct ParseResult {
  std::vector<DeviceConfig> devices;
  std::string error;  // empty when the text was well formed
};

// Reads the TVFM_SIM syntax (docs/DESIGN.md, "Simulated cards").
ParseResult ParseCards(std::string_view text);

// The cards of TVFM_SIM=1: a tuner card with a few stations and a webcam.
std::vector<DeviceConfig> DefaultCards();

}  // namespace sim
