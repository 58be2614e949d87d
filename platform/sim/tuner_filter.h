#pragma once

#include <memory>

#include "platform/com_ptr.h"
#include "platform/dshow.h"
#include "platform/sim/card.h"

namespace sim {

// What the tuner's output pin carries to the capture filter's input pin.
inline constexpr platform::GUID MEDIATYPE_AnalogVideo{
    0x0482DDE1, 0x7817, 0x11CF, {0x8A, 0x03, 0x00, 0xAA, 0x00, 0x6E, 0xCB, 0x65}};

// A card's tuner: IAMTVTuner and the tuner property set over the card's state, and one output
// pin of MEDIATYPE_AnalogVideo that feeds the capture filter.
platform::ComPtr<platform::IBaseFilter> MakeTunerFilter(std::shared_ptr<Card> card);

}  // namespace sim
