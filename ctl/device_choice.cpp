#include "ctl/device_choice.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "ctl/node_path.h"
#include "ctl/skipped_devices.h"
#include "platform/com/object.h"
#include "platform/devices/devices.h"
#ifdef _WIN32
#include "platform/devices/device_tuner.h"
#endif

namespace ctl {

namespace {

bool AllDigits(const std::string& text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string Listed(int count) {
  return count == 1 ? "1 device is listed" : std::to_string(count) + " devices are listed";
}

// The words in brackets after a failure, "(A; B)", or none when there are none.
std::string Aside(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    text += (text.empty() ? " (" : "; ") + part;
  }
  return text.empty() ? text : text + ")";
}

bool HasTuner(const TStringList& list, int index) {
#ifdef _WIN32
  // The system's devices tell nothing of themselves: their filter is asked.
  const auto& moniker = list.Items()[index].entry->moniker;
  if (!platform::QueryQuietly<platform::IDeviceDetails>(moniker)) {
    return platform::SystemDeviceHasTuner(moniker.Get());
  }
#endif
  return DetailsOf(list, index).tuner;
}

}  // namespace

platform::DeviceDetails DetailsOf(const TStringList& list, int index) {
  platform::DeviceDetails details;
  details.tuner = true;  // a device that tells nothing of itself may well have one
  if (const auto device =
          platform::QueryQuietly<platform::IDeviceDetails>(list.Items()[index].entry->moniker)) {
    device->GetDetails(&details);
  }
  return details;
}

// Each failure keeps what the listing skipped, which may be why no device answers: the nodes'
// own lines on standard error came before, but a script reads only the last line.
DeviceChoice ChooseDevice(const TStringList& list, const std::optional<std::string>& wanted) {
  const std::string skipped = SkippedSummary(platform::UnlistedDevices());
  const std::string seeList = "see tvfm-ctl list";
  if (!wanted) {
    if (list.Count() == 0) return {-1, "no device is listed" + Aside({skipped})};
    for (int index = 0; index < list.Count(); ++index) {
      if (HasTuner(list, index)) return {index, {}};
    }
    return {-1, "no listed device has a tuner" + Aside({skipped, seeList})};
  }
  if (wanted->starts_with('/')) {
    const NodePath path(*wanted);
    for (int index = 0; index < list.Count(); ++index) {
      for (const std::string& node : DetailsOf(list, index).nodes) {
        if (path.Names(node)) return {index, {}};
      }
    }
    const std::string missing = "no listed device has the node " + *wanted;
    if (const auto node = SkippedNode(path, platform::UnlistedDevices())) {
      return {-1, missing + Aside({*node})};
    }
    if (!path.Error().empty()) return {-1, missing + Aside({*wanted + ": " + path.Error()})};
    return {-1, missing + Aside({skipped, seeList})};
  }
  if (AllDigits(*wanted)) {
    int index = -1;
    const auto [end, error] =
        std::from_chars(wanted->data(), wanted->data() + wanted->size(), index);
    if (error != std::errc() || index >= list.Count()) {
      return {-1, "no device at index " + *wanted + Aside({Listed(list.Count()), skipped})};
    }
    return {index, {}};
  }
  if (const int index = list.IndexOf(*wanted); index >= 0) return {index, {}};
  // A node that is no path: an SDR stick's SoapySDR arguments ("driver=rtlsdr,serial=...").
  for (int index = 0; index < list.Count(); ++index) {
    for (const std::string& node : DetailsOf(list, index).nodes) {
      if (node == *wanted) return {index, {}};
    }
  }
  return {-1, "no device named \"" + *wanted + "\"" + Aside({skipped, seeList})};
}

}  // namespace ctl
