#include "ctl/session.h"

#include "ctl/device_choice.h"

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
    reporter_.Failure(command, devices_.Items()[index_].text + ": " + tuner_.ErrorMessage());
    return false;
  }
  return true;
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
