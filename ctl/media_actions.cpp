#include "ctl/media_actions.h"

#include <algorithm>
#include <optional>

#include "ctl/commands/play.h"
#include "ctl/commands/seek.h"
#include "ctl/commands/stop.h"
#include "ctl/commands/volume.h"
#include "ctl/rds_reading.h"
#include "ctl/report.h"
#include "tuner/volume_levels.h"

namespace ctl {

double MediaVolumeOfLevel(std::int32_t level) {
  return static_cast<double>(std::clamp(level, 0, kTopVolumeLevel)) / kTopVolumeLevel;
}

std::int32_t LevelOfMediaVolume(double volume) {
  if (!(volume > 0.0)) return 0;  // also NaN
  if (volume >= 1.0) return kTopVolumeLevel;
  // To the nearest level, halves up (lround would be the only call into the maths library).
  const double scaled = volume * kTopVolumeLevel;
  const auto below = static_cast<std::int32_t>(scaled);
  return scaled - below >= 0.5 ? below + 1 : below;
}

namespace {

// How often a playing run looks for the name of a station that has none yet.
constexpr std::chrono::milliseconds kNameReadInterval{200};

std::string FrequencyTitle(Session& session) {
  return ShownMHz(session.Tuner().Frequency()) + " MHz";
}

std::optional<std::string> StationName(Session& session) {
  const std::optional<std::string> name = CompleteServiceName(session);
  if (!name) return std::nullopt;
  std::string shown = ShownServiceName(*name);
  if (shown.empty()) return std::nullopt;
  return shown;
}

}  // namespace

std::string StationTitle(Session& session) {
  const std::optional<std::string> name = StationName(session);
  return name ? *name : FrequencyTitle(session);
}

MediaActions::Result MediaActions::Of(Outcome outcome) {
  switch (outcome) {
    case Outcome::Done:
      return Result::Done;
    case Outcome::Failed:
      reason_ = "the device failed";
      return Result::Failed;
    default:
      reason_ = "tvfm-ctl is ending";
      return Result::Halted;
  }
}

std::string MediaActions::Title() {
  // A client's question leaves named_ alone: the others learn of the name from the
  // announcement that NameCompleted brings.
  return StationTitle(session_);
}

bool MediaActions::NameCompleted() {
  if (named_) return false;
  const auto now = std::chrono::steady_clock::now();
  if (now < nextNameRead_) return false;
  nextNameRead_ = now + kNameReadInterval;
  named_ = StationName(session_).has_value();
  return named_;
}

MediaActions::Result MediaActions::Seek(bool upward) {
  session_.BeginCommand();
  bool found = false;
  const Result result = Of(SeekStation(session_, upward, found));
  // The search's frequency requests started the card's RDS afresh; a name that is complete
  // already goes out with the announcement that follows the search.
  named_ = result != Result::Failed && result != Result::Halted && StationName(session_);
  nextNameRead_ = std::chrono::steady_clock::now() + kNameReadInterval;
  if (result != Result::Done || found) return result;
  reason_ = NoStationText(upward);
  return Result::Refused;
}

MediaActions::Result MediaActions::Play() {
  if (playing_) return Result::Done;
  session_.BeginCommand();
  const Result result = Of(StartPlaying(session_));
  if (result == Result::Done) playing_ = true;
  return result;
}

MediaActions::Result MediaActions::Pause() {
  if (!playing_) return Result::Done;
  session_.BeginCommand();
  const Result result = Of(StopPlaying(session_));
  if (result == Result::Done) playing_ = false;
  return result;
}

MediaActions::Result MediaActions::SetVolume(double volume) {
  session_.BeginCommand();
  return Of(SetVolumeLevel(session_, LevelOfMediaVolume(volume)));
}

double MediaActions::Volume() {
  return MediaVolumeOfLevel(session_.Tuner().GetVolume());
}

}  // namespace ctl
