#pragma once

#include <memory>

#include "platform/com/com_ptr.h"
#include "platform/devices/tuner_device.h"
#include "platform/graph/dshow.h"
#include "platform/v4l2/device.h"

namespace v4l2 {

// A card's FM receiver as the tuner filter: FM mode claims the radio node, TV mode gives it
// back, frequencies and the status go through the node.
platform::ComPtr<platform::IBaseFilter> MakeTunerFilter(std::shared_ptr<Device> device);

}  // namespace v4l2
