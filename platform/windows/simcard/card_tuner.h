#pragma once

#include <dshow.h>

#include <memory>

#include "platform/sim/card.h"
#include "platform/windows/simcard/pin.h"

namespace simcard {

// The tuner filter upstream of a card's capture filter: IAMTVTuner and the tuner property set
// over the card's state.
platform::ComPtr<IBaseFilter> MakeTunerFilter(std::shared_ptr<sim::Card> card);

// The tuner filter's one output pin, borrowed.
Pin* TunerOutputPin(IBaseFilter* tuner);

}  // namespace simcard
