#pragma once

#include "platform/graph/dshow.h"

namespace platform {

// Whether a device of the system's, which tells nothing of itself, has a tuner: its capture
// filter is asked for one upstream, as the component asks when it builds the graph. A filter
// that cannot be bound or put into a graph may well have one: true, and selecting it tells why.
bool SystemDeviceHasTuner(IMoniker* moniker);

}  // namespace platform
