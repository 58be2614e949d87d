#pragma once

#include <cstdint>

#include "platform/hresult.h"
#include "platform/v4l2/device.h"

// The requests of the tuner property set on a V4L2 card. The buffers are the callers' request
// structures, read and written at the published offsets only.
namespace v4l2 {

// Mode (32 bytes or more): FM radio claims the radio node, TV gives it back. Frequency (56 or
// more): hertz to the receiver.
platform::HRESULT SetTunerProperty(Device& device, std::uint32_t id, const void* data,
                                   std::uint32_t length);

// Status (40 bytes or more); *returned is the number of bytes written.
platform::HRESULT GetTunerProperty(const Device& device, std::uint32_t id, void* data,
                                   std::uint32_t length, std::uint32_t* returned);

}  // namespace v4l2
