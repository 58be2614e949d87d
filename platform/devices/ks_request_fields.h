#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/devices/ks_tuner.h"

// The fields of a tuner property request, read from its bytes at the published offsets of the
// request layouts, which are the platform's own or the system's.
namespace platform {

// The 32-bit field at offset in a request's bytes, which need not be aligned.
inline std::uint32_t RequestField(const void* request, std::size_t offset) {
  std::uint32_t value;
  std::memcpy(&value, static_cast<const std::uint8_t*>(request) + offset, sizeof value);
  return value;
}

// The hertz that a frequency request's bytes carry.
inline std::uint32_t FrequencyRequestHz(const void* request) {
  return RequestField(request, offsetof(KSPROPERTY_TUNER_FREQUENCY_S, Frequency));
}

}  // namespace platform
