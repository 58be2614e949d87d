#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/com_ptr.h"
#include "platform/dshow.h"

// The system device enumerator's sources: each backend lists its devices of a category.
namespace platform {

using DeviceSource = std::function<std::vector<ComPtr<IMoniker>>(REFCLSID category)>;

// Returns a handle for UnregisterDeviceSource. Sources are asked in the order registered.
int RegisterDeviceSource(DeviceSource source);
void UnregisterDeviceSource(int handle);

// A device that a source found but could not list, in the system's words ("/dev/radio0:
// Permission denied"). A source reports each one while it lists; the report goes to standard
// error at once ("tvfm: /dev/radio0: Permission denied") and is kept until the next
// enumeration.
void ReportUnlistedDevice(std::string reason);
// The reports of the last enumeration.
const std::vector<std::string>& UnlistedDevices();

}  // namespace platform
