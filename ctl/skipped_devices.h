#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ctl/node_path.h"
#include "platform/devices/devices.h"

namespace ctl {

// What the last listing skipped, for the line of a failure that it explains, as a script
// reads it there: the one node and its reason ("/dev/radio0: Permission denied"), or a count
// and the reasons ("4 nodes skipped: Permission denied", "3 nodes skipped: Permission denied
// (2), Device or resource busy (1)"); empty when it skipped none.
std::string SkippedSummary(const std::vector<platform::UnlistedDevice>& skipped);

// The skipped node that path names, with its reason: "/dev/radio0: Permission denied".
std::optional<std::string> SkippedNode(const NodePath& path,
                                       const std::vector<platform::UnlistedDevice>& skipped);

}  // namespace ctl
