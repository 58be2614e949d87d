#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/com/com_ptr.h"
#include "platform/graph/dshow.h"

// The system device enumerator's sources: each backend lists its devices of a category.
namespace platform {

using DeviceSource = std::function<std::vector<ComPtr<IMoniker>>(REFCLSID category)>;

// Returns a handle for UnregisterDeviceSource. Sources are asked in the order registered.
int RegisterDeviceSource(DeviceSource source);
void UnregisterDeviceSource(int handle);

// A device that a source found but could not list, and why, in the system's words.
struct UnlistedDevice {
  std::string device;  // what the source knows it by: a node's path, "/dev/radio0"
  std::string reason;  // "Permission denied"
  bool operator==(const UnlistedDevice&) const = default;
};

// A source reports each device that it could not list while it lists; the report goes to
// standard error at once ("tvfm: /dev/radio0: Permission denied", platform/text/diagnostic_line.h)
// and is kept until the next enumeration.
void ReportUnlistedDevice(UnlistedDevice device);
// The reports of the last enumeration, in the order reported.
const std::vector<UnlistedDevice>& UnlistedDevices();

}  // namespace platform
