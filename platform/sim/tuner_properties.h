#pragma once

#include <cstdint>

#include "platform/hresult.h"
#include "platform/sim/card.h"

// The requests of the tuner property set as the simulated tuner carries them out. The buffers
// are the callers' request structures, read and written at the published offsets only, so
// they need no particular alignment.
namespace sim {

// Mode (32 bytes or more) and frequency (56 or more).
platform::HRESULT SetTunerProperty(Card& card, std::uint32_t id, const void* data,
                                   std::uint32_t length);

// Status (40 bytes or more); *returned is the number of bytes written.
platform::HRESULT GetTunerProperty(const Card& card, std::uint32_t id, void* data,
                                   std::uint32_t length, std::uint32_t* returned);

}  // namespace sim
