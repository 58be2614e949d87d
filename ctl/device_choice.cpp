#include "ctl/device_choice.h"

#include <algorithm>
#include <charconv>

namespace ctl {

namespace {

bool AllDigits(const std::string& text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string Listed(int count) {
  return count == 1 ? "1 device is listed" : std::to_string(count) + " devices are listed";
}

}  // namespace

DeviceChoice ChooseDevice(const TStringList& list, const std::optional<std::string>& wanted) {
  if (!wanted) {
    if (list.Count() == 0) return {-1, "no device is listed"};
    return {0, {}};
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
