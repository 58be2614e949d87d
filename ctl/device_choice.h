#pragma once

#include <optional>
#include <string>

#include "platform/graph/dshow.h"
#include "tuner/string_list.h"

namespace ctl {

struct DeviceChoice {
  int index = -1;
  std::string error;  // set when no entry answers
};

// What the entry's moniker tells of its device, without a platform call that the trace shows.
platform::DeviceDetails DetailsOf(const TStringList& list, int index);

// The entry that -d names: all digits is an index into the list; a path (from "/") is one of a
// device's nodes, or a link to it; anything else is a name, found as the list finds its
// entries (the whole text, letter case ignored). Without -d, the first entry whose device has
// a tuner, as a radio tool's default device is a radio.
DeviceChoice ChooseDevice(const TStringList& list, const std::optional<std::string>& wanted);

}  // namespace ctl
