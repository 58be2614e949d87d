#pragma once

#include <cstdint>
#include <optional>

#include "platform/calls/call_log.h"
#include "platform/devices/ks_request_fields.h"

// The hertz of a recorded call when it is a frequency request as the tuner component sends it:
// a Set of the whole request.
inline std::optional<std::uint32_t> TunedHz(const platform::CallRecord& record) {
  if (!record.Is("IKsPropertySet", "Set") || record.args != "PROPSETID_TUNER, 4, 32, 56" ||
      record.data.size() != sizeof(platform::KSPROPERTY_TUNER_FREQUENCY_S)) {
    return std::nullopt;
  }
  return platform::FrequencyRequestHz(record.data.data());
}
