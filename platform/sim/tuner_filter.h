#pragma once

#include <memory>

#include "platform/com/com_ptr.h"
#include "platform/graph/dshow.h"
#include "platform/sim/card.h"
#include "platform/sim/simulated_tuner.h"

namespace sim {

// A card's tuner filter, tuning the card's state.
platform::ComPtr<platform::IBaseFilter> MakeTunerFilter(std::shared_ptr<Card> card);

}  // namespace sim
