#pragma once

#include "platform/com/com_ptr.h"
#include "platform/graph/dshow.h"
#include "platform/sdr/stick.h"

namespace sdr {

// The stick's moniker: its label as the friendly name, its SoapySDR arguments as its node, a
// tuner; its failures (IDeviceError) and, while a graph holds it, its sound (ICardSound).
platform::ComPtr<platform::IMoniker> MakeMoniker(StickInfo stick, const Settings& settings);

}  // namespace sdr
