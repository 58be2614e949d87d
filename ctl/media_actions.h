#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "ctl/command_line/command.h"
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

// What the desktop shows of the station playing, as players show a track: the title as
// StationTitle gives it; as the artist the station's RDS radio text once complete, else its
// name (empty: neither has come); as the album the frequency, "104.00 MHz".
struct StationMetadata {
  std::string title;
  std::string artist;
  std::string album;

  friend bool operator==(const StationMetadata&, const StationMetadata&) = default;
};
// One read of what has arrived, no wait.
StationMetadata ReadStationMetadata(Session& session);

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
  explicit MediaActions(Session& session);

  // A search up or down, as seek does (Next and Previous); one that reaches the end of the
  // band goes on from the other end, as players go round their lists. Where the whole band
  // has no station the tuner goes back to where it was, and the request is refused.
  Result Seek(bool upward);
  // The Play and Stop buttons; each does nothing when the graph already runs, or stands.
  Result Play();
  Result Pause();
  Result SetVolume(double volume);

  bool Playing() const { return playing_; }
  // The level read from the device, as 0.0 to 1.0.
  double Volume();
  long double Frequency() const { return session_.Tuner().Frequency(); }
  StationMetadata Metadata() { return ReadStationMetadata(session_); }
  // While the card plays, reads what RDS has brought since, at most every few hundred
  // milliseconds: true when the metadata differ from those last announced (a name or a radio
  // text came or changed), which this then takes as announced.
  bool MetadataChanged();
  const std::string& Reason() const { return reason_; }

 private:
  Session::ReportingAs BeginRequest(const CommandDef& command);
  Result Of(Outcome outcome);
  Result SeekFromBandEnd(bool upward, long double start);

  Session& session_;
  bool playing_ = true;
  StationMetadata announced_;  // what the latest announcement told, after a search or a change
  std::chrono::steady_clock::time_point nextRdsRead_{};
  std::string reason_;
};

}  // namespace ctl
