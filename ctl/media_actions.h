#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "ctl/session.h"

namespace ctl {

// The desktop's media controls give the volume as 0.0 to 1.0; the slider has 17 levels.
double MediaVolumeOfLevel(std::int32_t level);
// The nearest level; below 0.0 is silence, above 1.0 the top level.
std::int32_t LevelOfMediaVolume(double volume);

// What the desktop shows as the playing station's name: its RDS programme service name when
// the card has one complete for the frequency it is at (what has arrived, one read, no wait),
// else its frequency, "104.00 MHz".
std::string StationTitle(Session& session);

// What the desktop's media controls ask of a playing run, each done as the button or command
// that it stands for and reported as that command's result, so that the run's output tells
// what the desktop did.
class MediaActions {
 public:
  enum class Result {
    Done,     // the device did it
    Refused,  // the run goes on, but the request was not met (why: Reason())
    Failed,   // the device failed, its line written: the run ends with status 1
    Halted,   // a signal or a broken standard output came, which the wait handles
  };

  // The wait begins on a graph that runs.
  explicit MediaActions(Session& session) : session_(session) {}

  // A search up or down, as seek does (Next and Previous).
  Result Seek(bool upward);
  // The Play and Stop buttons; each does nothing when the graph already runs, or stands.
  Result Play();
  Result Pause();
  Result SetVolume(double volume);

  bool Playing() const { return playing_; }
  // The level read from the device, as 0.0 to 1.0.
  double Volume();
  long double Frequency() const { return session_.Tuner().Frequency(); }
  std::string Title();
  // Reads what RDS has brought since, at most every few hundred milliseconds and only until
  // the station's name is complete; true when it completed with this read, and so the title
  // changed.
  bool NameCompleted();
  const std::string& Reason() const { return reason_; }

 private:
  Result Of(Outcome outcome);

  Session& session_;
  bool playing_ = true;
  bool named_ = false;  // the name has gone out as the title, until the next search
  std::chrono::steady_clock::time_point nextNameRead_{};
  std::string reason_;
};

}  // namespace ctl
