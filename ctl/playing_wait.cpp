#include "ctl/playing_wait.h"

#include <chrono>
#include <thread>

#include "ctl/session.h"

namespace ctl {

namespace {

// How often a wait asks the card whether it is still there.
constexpr std::chrono::milliseconds kPresenceInterval{200};

}  // namespace

WaitEnd WaitWhilePlaying(Session& session, std::optional<int> seconds,
                         const std::function<bool()>& ended) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::seconds(seconds.value_or(0));
  auto nextCheck = Clock::now() + kPresenceInterval;
  while (!session.HaltRequested()) {
    if (ended && ended()) return WaitEnd::Ended;
    if (seconds && Clock::now() >= deadline) return WaitEnd::Elapsed;
    if (Clock::now() >= nextCheck) {
      if (!session.DeviceAnswers()) return WaitEnd::DeviceGone;
      nextCheck += kPresenceInterval;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return WaitEnd::Halt;
}

}  // namespace ctl
