#pragma once

// The Kernel Streaming tuner property set, as the system's headers declare it (ks.h needs the
// COM declarations before it).
#include <dshow.h>
#include <ks.h>
#include <ksmedia.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace platform {

using ::KSPROPERTY_TUNER_MODE_FM_RADIO;
using ::KSPROPERTY_TUNER_MODE_TV;

// A 32-bit field of a request, read at its published offset.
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
