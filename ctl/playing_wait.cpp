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

WaitEnd WaitWhilePlaying(Session& session, std::optional<std::chrono::milliseconds> duration,
                         const std::function<bool(bool playing)>& ended) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + duration.value_or(std::chrono::milliseconds(0));
  auto nextCheck = Clock::now() + kPresenceInterval;
  // A wait of no time has nothing to offer them for.
  const std::unique_ptr<MediaControls> controls =
      duration && duration->count() == 0 ? nullptr : OfferMediaControls(session);
  while (!session.HaltRequested()) {
    if (ended && ended(!controls || controls->Playing())) return WaitEnd::Ended;
    if (duration && Clock::now() >= deadline) return WaitEnd::Elapsed;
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
