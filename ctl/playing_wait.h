#pragma once

#include <chrono>
#include <functional>
#include <optional>

namespace ctl {

class Session;

// Failed: a request of the desktop's media controls failed on the device, its line written.
// Ended: the command's own end (below) came.
enum class WaitEnd { Elapsed, Halt, DeviceGone, Failed, Ended };

// Waits the given time, or until Ctrl-C without one, while the card is still there; the
// desktop's media controls drive the card meanwhile where the system offers them, and their
// Stop or Quit ends the wait as Ctrl-C does. A command that plays for a purpose of its own
// (record) gives its own end too: asked at every turn of the wait (a few times in 0.1 s) with
// whether the card plays (the controls' Pause stops its graph, their Play runs it again), true
// ends the wait with Ended.
WaitEnd WaitWhilePlaying(Session& session, std::optional<std::chrono::milliseconds> duration,
                         const std::function<bool(bool playing)>& ended = {});

}  // namespace ctl
