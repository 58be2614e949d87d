#pragma once

#include <optional>
#include <string>

#include "tuner/string_list.h"

namespace ctl {

struct DeviceChoice {
  int index = -1;
  std::string error;  // set when no entry answers
};

// The entry that -d names: all digits is an index into the list; anything else is a name,
// found as the list finds its entries (the whole text, letter case ignored). Without -d, the
// first entry.
DeviceChoice ChooseDevice(const TStringList& list, const std::optional<std::string>& wanted);

}  // namespace ctl
