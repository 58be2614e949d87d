#pragma once

#include <memory>

#include "platform/com/com_ptr.h"
#include "platform/sim/sim.h"

namespace sim {

// A card's moniker: its property bag holds the friendly name, and it binds to the capture filter.
platform::ComPtr<platform::IMoniker> MakeMoniker(std::shared_ptr<Card> card);

}  // namespace sim
