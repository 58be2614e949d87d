#include "ctl/playing_wait.h"

#include <chrono>
#include <thread>

#include "ctl/media_controls.h"
#include "ctl/session.h"

namespace ctl {

namespace {

// How often a wait asks the card whether it is still there.
constexpr std::chrono::milliseconds kPresenceInterval{200};
// How long the wait sleeps, or serves the media controls, between its looks at the clock.
constexpr std::chrono::milliseconds kStep{20};

}  // namespace

WaitEnd WaitWhilePlaying(Session& session, std::optional<int> seconds) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::seconds(seconds.value_or(0));
  auto nextCheck = Clock::now() + kPresenceInterval;
  // A wait of no time has nothing to offer them for.
  const std::unique_ptr<MediaControls> controls =
      seconds == 0 ? nullptr : OfferMediaControls(session);
  while (!session.HaltRequested()) {
    if (seconds && Clock::now() >= deadline) return WaitEnd::Elapsed;
    if (Clock::now() >= nextCheck) {
      if (!session.DeviceAnswers()) return WaitEnd::DeviceGone;
      nextCheck += kPresenceInterval;
    }
    if (!controls) {
      std::this_thread::sleep_for(kStep);
      continue;
    }
    switch (controls->Serve(kStep)) {
      case MediaControls::Asked::Nothing:
        break;
      case MediaControls::Asked::End:
        return WaitEnd::Halt;
      case MediaControls::Asked::Failed:
        return WaitEnd::Failed;
    }
  }
  return WaitEnd::Halt;
}

}  // namespace ctl
