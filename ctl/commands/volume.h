#pragma once

#include <cstdint>

#include "ctl/session.h"

namespace ctl {

// The volume slider moved to level (0 to kTopVolumeLevel), the level read back and reported.
Outcome SetVolumeLevel(Session& session, std::int32_t level);

}  // namespace ctl
