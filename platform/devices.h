#pragma once

#include <functional>
#include <vector>

#include "platform/com_ptr.h"
#include "platform/dshow.h"

// The system device enumerator's sources: each backend lists its devices of a category.
namespace platform {

using DeviceSource = std::function<std::vector<ComPtr<IMoniker>>(REFCLSID category)>;

// Returns a handle for UnregisterDeviceSource. Sources are asked in the order registered.
int RegisterDeviceSource(DeviceSource source);
void UnregisterDeviceSource(int handle);

}  // namespace platform
