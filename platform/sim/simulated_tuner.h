#pragma once

#include <memory>

#include "platform/sim/card.h"
#include "platform/tuner_device.h"

namespace sim {

// A card's tuner: what the property requests of its tuner filter end in, on the card's state.
std::shared_ptr<platform::TunerDevice> MakeSimulatedTuner(std::shared_ptr<Card> card);

}  // namespace sim
