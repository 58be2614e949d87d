#pragma once

#include <chrono>
#include <memory>

namespace ctl {

class Session;

// The desktop's media controls of a playing run: the run offers them for as long as it waits
// with the card playing, and serves them in place of sleeping.
class MediaControls {
 public:
  enum class Asked {
    Nothing,  // go on waiting
    End,      // Stop or Quit: the run ends as Ctrl-C ends it
    Failed,   // the device failed a request, its line written: the run ends with status 1
  };

  virtual ~MediaControls() = default;
  // Serves what the desktop asks until timeout has passed, or less; returns after a request
  // that changed Playing(), before the next is served, so that the caller sees each change.
  virtual Asked Serve(std::chrono::milliseconds timeout) = 0;
  // Whether the card plays: the run begins playing, Pause stops the graph and Play runs it.
  virtual bool Playing() const = 0;
};

// The controls for the session's playing card, or none where the system has no session bus to
// offer them on (no message then: a radio without them plays as well).
std::unique_ptr<MediaControls> OfferMediaControls(Session& session);

}  // namespace ctl
