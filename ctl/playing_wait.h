#pragma once

#include <optional>

namespace ctl {

class Session;

enum class WaitEnd { Elapsed, Halt, DeviceGone };

// Waits the given seconds, or until Ctrl-C without them, while the card is still there.
WaitEnd WaitWhilePlaying(Session& session, std::optional<int> seconds);

}  // namespace ctl
