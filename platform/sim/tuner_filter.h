#pragma once

#include <memory>

#include "platform/com_ptr.h"
#include "platform/dshow.h"
#include "platform/sim/card.h"
#include "platform/tuner_device.h"

namespace sim {

// A card's tuner filter, tuning the card's state.
platform::ComPtr<platform::IBaseFilter> MakeTunerFilter(std::shared_ptr<Card> card);

// The tuner under that filter: what the filter's property requests end in.
std::shared_ptr<platform::TunerDevice> MakeSimulatedTuner(std::shared_ptr<Card> card);

}  // namespace sim
