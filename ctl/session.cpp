#include "ctl/session.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "ctl/device_choice.h"
#include "ctl/interrupt.h"
#include "ctl/scan.h"
#include "display/frequency_text.h"
#include "tuner/volume_levels.h"

namespace ctl {

namespace {

std::string Shown(long double mhz) {
  return FrequencyText(mhz, ".");
}

// Waits the given seconds, or until Ctrl-C without them. Returns true when Ctrl-C ended it.
bool WaitWhilePlaying(std::optional<int> seconds) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::seconds(seconds.value_or(0));
  while (!InterruptRequested()) {
    if (seconds && Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

}  // namespace

Outcome Session::Run(const Command& command) {
  if (command.kind == CommandKind::List) {
    reporter_.Devices(devices_);
    return Outcome::Done;
  }
  if (command.kind == CommandKind::Select) return Select();
  if (!EnsureSelected(CommandName(command.kind))) return Outcome::Failed;
  switch (command.kind) {
    case CommandKind::Play:
      return Play(command);
    case CommandKind::Stop:
      return Stop();
    case CommandKind::Tune:
      tuner_.SetFrequency(command.mhz);
      reporter_.Tuned(Shown(tuner_.Frequency()));
      return Outcome::Done;
    case CommandKind::Seek:
      return Seek(command.upward);
    case CommandKind::Signal:
      reporter_.Signal(tuner_.GetSignalStrength());
      return Outcome::Done;
    case CommandKind::Volume:
      return Volume(command);
    case CommandKind::Scan:
      return Scan();
    default:
      return Outcome::Done;
  }
}

// Choosing the entry: the device list's change handler hands its moniker to SetDevice. Once a
// device is chosen it stays chosen; choosing it again changes nothing, as in the window.
bool Session::EnsureSelected(const char* command) {
  if (index_ < 0) {
    const DeviceChoice choice = ChooseDevice(devices_, device_);
    if (choice.index < 0) {
      reporter_.Failure({}, choice.error);
      return false;
    }
    index_ = choice.index;
  }
  tuner_.SetDevice(devices_.Items()[index_].entry->moniker.Get());
  if (tuner_.CurrentState() != TDSTVTuner::State::DeviceWithGraph) {
    reporter_.Failure(command, devices_.Items()[index_].text + ": " + tuner_.ErrorMessage());
    return false;
  }
  return true;
}

Outcome Session::Select() {
  if (!EnsureSelected("select")) return Outcome::Failed;
  reporter_.Selected(index_, devices_.Items()[index_].text);
  return Outcome::Done;
}

// The Play button: Play, the slider to the level read back (its change handler sets that level
// when the position moves), the signal bar to the strength.
Outcome Session::Play(const Command& command) {
  const bool running = tuner_.Play();
  const std::int32_t level = std::clamp(tuner_.GetVolume(), 0, kTopVolumeLevel);
  if (level != slider_) {
    slider_ = level;
    tuner_.SetVolume(level);
  }
  volumeToRestore_ = level;
  reporter_.Played(level, tuner_.GetSignalStrength());
  if (!running) {
    const bool graphLost = tuner_.CurrentState() != TDSTVTuner::State::DeviceWithGraph;
    reporter_.Failure("play", graphLost ? tuner_.ErrorMessage() : "the graph did not start");
    return Outcome::Failed;
  }
  if (!command.seconds && !command.untilInterrupted) return Outcome::Done;
  if (WaitWhilePlaying(command.seconds)) {
    StopAndRestore();
    reporter_.Stopped();
    return Outcome::EndedByUser;
  }
  return Stop();
}

Outcome Session::Stop() {
  if (!tuner_.Stop()) {
    reporter_.Failure("stop", "the graph did not stop");
    return Outcome::Failed;
  }
  reporter_.Stopped();
  return Outcome::Done;
}

Outcome Session::Seek(bool upward) {
  const bool found = tuner_.Seek(upward);
  reporter_.Sought(upward, Shown(tuner_.Frequency()), found);
  if (!found) {
    reporter_.Failure("seek", std::string("no station found ") +
                                  (upward ? "up to the top" : "down to the bottom") +
                                  " of the band");
    return Outcome::Failed;
  }
  return Outcome::Done;
}

// Setting a level is the user moving the slider there: its change handler sets the level,
// also when the slider already stood there.
Outcome Session::Volume(const Command& command) {
  if (command.level) {
    slider_ = *command.level;
    tuner_.SetVolume(*command.level);
    volumeToRestore_ = *command.level;
    reporter_.Volume(*command.level);
    return Outcome::Done;
  }
  const std::int32_t level = tuner_.GetVolume();
  if (!volumeToRestore_) volumeToRestore_ = level;
  reporter_.Volume(level);
  return Outcome::Done;
}

Outcome Session::Scan() {
  const ScanResult scan = ScanBand(tuner_, InterruptRequested);
  volumeToRestore_ = scan.volume;
  if (scan.interrupted) {
    tuner_.Stop();  // the scan has set the volume back itself
    reporter_.Failure({}, "interrupted");
    return Outcome::Interrupted;
  }
  std::vector<StationFound> stations;
  for (const auto& station : scan.stations)
    stations.push_back({Shown(station.mhz), station.signal});
  reporter_.Scanned(stations, scan.volume);
  return Outcome::Done;
}

void Session::StopAndRestore() {
  if (tuner_.CurrentState() != TDSTVTuner::State::DeviceWithGraph) return;
  tuner_.Stop();
  if (volumeToRestore_) tuner_.SetVolume(*volumeToRestore_);
}

Outcome Session::Interrupt() {
  StopAndRestore();
  reporter_.Failure({}, "interrupted");
  return Outcome::Interrupted;
}

}  // namespace ctl
