#include "ctl/device_choice.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "platform/object.h"
#ifdef _WIN32
#include "platform/device_tuner.h"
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

// The same node by its path, or by another path to it (a link in /dev/v4l/by-path, say).
bool SameNode(const std::string& node, const std::string& wanted) {
  std::error_code error;
  return node == wanted || std::filesystem::equivalent(node, wanted, error);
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

DeviceChoice ChooseDevice(const TStringList& list, const std::optional<std::string>& wanted) {
  if (!wanted) {
    if (list.Count() == 0) return {-1, "no device is listed"};
    for (int index = 0; index < list.Count(); ++index) {
      if (HasTuner(list, index)) return {index, {}};
    }
    return {-1, "no listed device has a tuner (see tvfm-ctl list)"};
  }
  if (wanted->starts_with('/')) {
    for (int index = 0; index < list.Count(); ++index) {
      for (const std::string& node : DetailsOf(list, index).nodes) {
        if (SameNode(node, *wanted)) return {index, {}};
      }
    }
    return {-1, "no listed device has the node " + *wanted + " (see tvfm-ctl list)"};
  }
  if (AllDigits(*wanted)) {
    int index = -1;
    const auto [end, error] =
        std::from_chars(wanted->data(), wanted->data() + wanted->size(), index);
    if (error != std::errc() || index >= list.Count()) {
      return {-1, "no device at index " + *wanted + " (" + Listed(list.Count()) + ")"};
    }
    return {index, {}};
  }
  const int index = list.IndexOf(*wanted);
  if (index < 0) return {-1, "no device named \"" + *wanted + "\" (see tvfm-ctl list)"};
  return {index, {}};
}

}  // namespace ctl
