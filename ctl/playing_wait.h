#pragma once

#include <functional>
#include <optional>

namespace ctl {

class Session;

enum class WaitEnd { Elapsed, Halt, DeviceGone, Ended };

// Waits the given seconds, or until Ctrl-C without them, while the card is still there. A
// command that plays for a purpose of its own (record) gives its own end too: asked at every
// turn of the wait (a few times in 0.1 s), true ends the wait with Ended.
WaitEnd WaitWhilePlaying(Session& session, std::optional<int> seconds,
                         const std::function<bool()>& ended = {});

}  // namespace ctl
