#pragma once

#include <memory>

#include "platform/graph/dshow.h"
#include "platform/sim/card.h"

// What a simulated card's receiver decodes of RDS: the station within reach sends its name,
// type and text, complete at the first read after the frequency request.
namespace sim {

platform::HRESULT ReadSimulatedRds(Card& card, platform::RdsReport* report);
// Stereo from strength 2 up; RDS where the station sends a name.
platform::HRESULT SimulatedReceptionFlags(const Card& card, platform::ReceptionFlags* flags);

// The programme identification that a simulated station sends: its frequency in 100 kHz, its
// decimal digits read as hexadecimal (104.0 MHz sends 0x1040).
std::uint16_t SimulatedPi(std::uint32_t hz);

}  // namespace sim
