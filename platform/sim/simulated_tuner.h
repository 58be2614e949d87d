#pragma once

#include <memory>

#include "platform/devices/tuner_device.h"
#include "platform/sim/card.h"

namespace sim {

// A card's tuner: what the property requests of its tuner filter end in, on the card's state.
std::shared_ptr<platform::TunerDevice> MakeSimulatedTuner(std::shared_ptr<Card> card);

}  // namespace sim
