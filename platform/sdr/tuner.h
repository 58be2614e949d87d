#pragma once

#include <memory>

#include "platform/com/com_ptr.h"
#include "platform/graph/dshow.h"
#include "platform/sdr/stick.h"

namespace sdr {

// The stick's tuner filter: FM only (TV mode is kept, and tunes nothing); each frequency
// request goes to the receiver, and the signal is read from what it received since.
platform::ComPtr<platform::IBaseFilter> MakeTunerFilter(std::shared_ptr<Stick> stick);

}  // namespace sdr
