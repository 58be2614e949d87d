#include "ctl/media_actions.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "ctl/command_line/command_table.h"
#include "ctl/commands/play.h"
#include "ctl/commands/seek.h"
#include "ctl/commands/stop.h"
#include "ctl/commands/volume.h"
#include "ctl/output/report.h"
#include "ctl/rds/rds_reading.h"
#include "platform/calls/call_log.h"
#include "platform/devices/band.h"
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

// How often a playing run looks for what the station sends by RDS.
constexpr std::chrono::milliseconds kRdsReadInterval{200};

std::string FrequencyTitle(Session& session) {
  return ShownMHz(session.Tuner().Frequency()) + " MHz";
}

// A text that RDS sends without the spaces that pad it; none for one of spaces alone.
std::optional<std::string> Shown(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  std::string shown = ShownServiceName(*text);
  if (shown.empty()) return std::nullopt;
  return shown;
}

std::optional<std::string> StationName(Session& session) {
  return Shown(CompleteServiceName(session));
}

}  // namespace

std::string StationTitle(Session& session) {
  const std::optional<std::string> name = StationName(session);
  return name ? *name : FrequencyTitle(session);
}

StationMetadata ReadStationMetadata(Session& session) {
  const RdsReading reading = WaitForServiceName(session, std::chrono::milliseconds(0));
  const std::optional<std::string> name =
      reading.end == RdsEnd::Named ? Shown(reading.report.serviceName.value) : std::nullopt;
  const std::optional<std::string> text =
      reading.end == RdsEnd::NoRds ? std::nullopt : Shown(reading.report.radioText.value);
  const std::string frequency = FrequencyTitle(session);
  return {name.value_or(frequency), text ? *text : name.value_or(""), frequency};
}

MediaActions::MediaActions(Session& session)
    : session_(session), announced_(ReadStationMetadata(session)) {}

// A request is the command that it does, under that command's name until it ends, when play's
// wait goes on under play's.
Session::ReportingAs MediaActions::BeginRequest(const CommandDef& command) {
  session_.ForgetDeviceFailures();
  return {session_, command.name};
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

bool MediaActions::MetadataChanged() {
  if (!playing_) return false;
  const auto now = std::chrono::steady_clock::now();
  if (now < nextRdsRead_) return false;
  nextRdsRead_ = now + kRdsReadInterval;
  StationMetadata metadata = Metadata();
  if (metadata == announced_) return false;
  announced_ = std::move(metadata);
  return true;
}

// The far end of the band, where a search in that direction goes on: the frequency nearest the
// limit inside it, so that the first step is the band's first 0.1 MHz step.
MediaActions::Result MediaActions::SeekFromBandEnd(bool upward, long double start) {
  const long double low = kBandLowMHz;
  const long double high = kBandHighMHz;
  session_.Tuner().SetFrequency(upward ? std::nextafter(low, high) : std::nextafter(high, low));
  bool found = false;
  const Result result = Of(SeekStation(session_, upward, found));
  if (result != Result::Done || found) return result;
  // No station in the whole band: back where the request found the tuner.
  const Session::ReportingAs tune = BeginRequest(kTuneCommand);
  session_.Tuner().SetFrequency(start);
  if (const auto tuned = session_.LastTuneResult(); tuned && platform::Failed(*tuned)) {
    session_.ReportDeviceFailure("the tuner refused " + ShownMHz(start) + " MHz",
                                 platform::ResultName(*tuned));
    return Result::Failed;
  }
  const Result back = Of(session_.ReportIfDeviceAnswers(
      Report().AddFrequency("frequency", session_.Tuner().Frequency())));
  if (back != Result::Done) return back;
  reason_ = "no station found in the whole band";
  return Result::Refused;
}

MediaActions::Result MediaActions::Seek(bool upward) {
  const Session::ReportingAs seek = BeginRequest(kSeekCommand);
  const long double start = Frequency();
  bool found = false;
  Result result = Of(SeekStation(session_, upward, found));
  if (result == Result::Done && !found) result = SeekFromBandEnd(upward, start);
  // The search's frequency requests started the card's RDS afresh; what has come already goes
  // out with the announcement that follows the search.
  if (result != Result::Failed && result != Result::Halted) announced_ = Metadata();
  nextRdsRead_ = std::chrono::steady_clock::now() + kRdsReadInterval;
  return result;
}

MediaActions::Result MediaActions::Play() {
  if (playing_) return Result::Done;
  const Session::ReportingAs play = BeginRequest(kPlayCommand);
  const Result result = Of(StartPlaying(session_));
  if (result == Result::Done) playing_ = true;
  return result;
}

MediaActions::Result MediaActions::Pause() {
  if (!playing_) return Result::Done;
  const Session::ReportingAs stop = BeginRequest(kStopCommand);
  const Result result = Of(StopPlaying(session_));
  if (result == Result::Done) playing_ = false;
  return result;
}

MediaActions::Result MediaActions::SetVolume(double volume) {
  const Session::ReportingAs volumeCommand = BeginRequest(kVolumeCommand);
  return Of(SetVolumeLevel(session_, LevelOfMediaVolume(volume)));
}

double MediaActions::Volume() {
  return MediaVolumeOfLevel(session_.Tuner().GetVolume());
}

}  // namespace ctl
