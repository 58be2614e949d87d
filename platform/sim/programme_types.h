#pragma once

#include <cstdint>
#include <string>

namespace sim {

// The name of RDS programme type 0 to 31, as a receiver's decoder shows it; empty beyond.
std::string ProgrammeTypeName(std::uint8_t type);

}  // namespace sim
