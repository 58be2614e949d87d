#pragma once

#include "ctl/session.h"

namespace ctl {

// The Stop button, as the stop command runs it and play ends its --seconds.
Outcome StopPlaying(Session& session);

}  // namespace ctl
