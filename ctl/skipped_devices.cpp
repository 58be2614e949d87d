/*
 * Puts the devices that a listing passed over into words for a failure line. SkippedSummary
 * describes a lone device in full and groups several by reason, while SkippedNode finds the first
 * one that a path names. Both word a single device through Described.
 */
#include "ctl/skipped_devices.h"

#include <utility>

namespace ctl {

namespace {

std::string Described(const platform::UnlistedDevice& device) {
  return device.device + ": " + device.reason;
}

}  // namespace

std::string SkippedSummary(const std::vector<platform::UnlistedDevice>& skipped) {
  if (skipped.empty()) return {};
  if (skipped.size() == 1) return Described(skipped.front());
  std::vector<std::pair<std::string, int>> reasons;  // in the order first reported
  for (const platform::UnlistedDevice& device : skipped) {
    // A linear search over a vector, not a map, keeps the reasons in the order in which they first
    // came.
    auto same = reasons.begin();
    while (same != reasons.end() && same->first != device.reason) ++same;
    if (same == reasons.end()) {
      reasons.emplace_back(device.reason, 1);
    } else {
      ++same->second;
    }
  }
  std::string text = std::to_string(skipped.size()) + " nodes skipped: ";
  for (std::size_t i = 0; i < reasons.size(); ++i) {
    text += (i ? ", " : "") + reasons[i].first;
    // With a single reason its count would only repeat the total at the front, so it is left out.
    if (reasons.size() > 1) text += " (" + std::to_string(reasons[i].second) + ")";
  }
  return text;
}

std::optional<std::string> SkippedNode(const NodePath& path,
                                       const std::vector<platform::UnlistedDevice>& skipped) {
  for (const platform::UnlistedDevice& device : skipped) {
    if (path.Names(device.device)) return Described(device);
  }
  return std::nullopt;
}

}  // namespace ctl
