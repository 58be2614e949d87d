#pragma once

#include <optional>

namespace ctl {

class Session;

// Failed: a request of the desktop's media controls failed on the device, its line written.
enum class WaitEnd { Elapsed, Halt, DeviceGone, Failed };

// Waits the given seconds, or until Ctrl-C without them, while the card is still there; the
// desktop's media controls drive the card meanwhile where the system offers them, and their
// Stop or Quit ends the wait as Ctrl-C does.
WaitEnd WaitWhilePlaying(Session& session, std::optional<int> seconds);

}  // namespace ctl
