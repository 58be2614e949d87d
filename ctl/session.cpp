#include "ctl/session.h"

#include "ctl/device_choice.h"
#include "ctl/interrupt.h"
#include "ctl/output.h"
#include "platform/object.h"

namespace ctl {

// Choosing the entry: the device list's change handler hands its moniker to SetDevice. Once a
// device is chosen it stays chosen; choosing it again changes nothing, as in the window.
bool Session::EnsureSelected(std::string_view command) {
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
    DeviceFailure(command, tuner_.ErrorMessage());
    return false;
  }
  return true;
}

bool Session::RequireFmMode(std::string_view command) {
  if (played) return true;
  reporter_.Failure(command,
                    "the tuner is in TV mode until play (for example: tvfm-ctl play scan)");
  return false;
}

// The backend's own words are diagnostics, not calls of the component: they stay out of the
// trace and out of the way of faults.
std::string Session::TakeDeviceError() {
  if (index_ < 0) return {};
  const auto device =
      platform::QueryQuietly<platform::IDeviceError>(devices_.Items()[index_].entry->moniker);
  std::string text;
  if (device) device->TakeLastError(&text);
  return text;
}

void Session::DeviceFailure(std::string_view command, std::string_view message) {
  std::string line = devices_.Items()[index_].text + ": " + std::string(message);
  if (const std::string reason = TakeDeviceError(); !reason.empty()) line += " (" + reason + ")";
  reporter_.Failure(command, line);
}

void Session::ForgetDeviceError() {
  TakeDeviceError();
}

bool Session::HaltRequested() const {
  return InterruptRequested() || OutputFailure();
}

std::optional<std::string> Session::OutputFailure() const {
  return ctl::OutputFailure(out_);
}

void Session::StopAndRestore() {
  if (tuner_.CurrentState() != TDSTVTuner::State::DeviceWithGraph) return;
  tuner_.Stop();
  if (volumeToRestore) tuner_.SetVolume(*volumeToRestore);
}

Outcome Session::Interrupt() {
  StopAndRestore();
  reporter_.Failure({}, "interrupted");
  return Outcome::Interrupted;
}

}  // namespace ctl
