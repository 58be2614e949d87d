/*
 * Carries out the device work that the commands share and turns its failures into reports under
 * the running command's name. EnsureSelected comes first: it sets index_, points the failure watch
 * at the same entry and has the component build the graph. Later calls reach the device either
 * through the component's tuner or through the moniker at index_, asking for optional interfaces
 * that a device may lack. Since several component calls return no result, success is judged
 * afterwards from the state, from a level read back or from a noted failure.
 */
#include "ctl/session.h"

#include "ctl/device_choice.h"
#include "ctl/interrupt.h"
#include "ctl/output/output.h"
#include "platform/calls/call_log.h"
#include "platform/com/object.h"

namespace ctl {

void Session::BeginCommand(std::string_view name) {
  command_ = name;
  failures_.ForgetEarlier();
}

// Choosing the entry: the device list's change handler hands its moniker to SetDevice. Once a
// device is chosen it stays chosen; choosing it again changes nothing, as in the window.
bool Session::EnsureSelected() {
  if (index_ < 0) {
    const DeviceChoice choice = ChooseDevice(devices_, device_);
    if (choice.index < 0) {
      reporter_.Failure({}, choice.error);
      return false;
    }
    // Set before the graph is built, because ReportDeviceFailure takes the device's name from this
    // entry. It stays set when the build fails, so the next call hands the same device to
    // SetDevice again.
    index_ = choice.index;
    failures_.Follow(devices_.Items()[index_].entry->moniker);
  }
  tuner_.SetDevice(devices_.Items()[index_].entry->moniker.Get());
  if (tuner_.CurrentState() != TDSTVTuner::State::DeviceWithGraph) {
    // The component's message names an interface; a user chose a device that has no tuner.
    const std::string& message = tuner_.ErrorMessage();
    ReportDeviceFailure(message == TDSTVTuner::kNoTunerMessage
                            ? "the device has no tuner (" + message + ")"
                            : message);
    return false;
  }
  return true;
}

void Session::ReportDeviceFailure(std::string_view message, std::string_view fallbackReason) {
  std::string line = devices_.Items()[index_].text + ": " + std::string(message);
  std::string reason = failures_.TakeReason();
  // The device's own reason wins; with neither reason the line ends after the message, without
  // brackets.
  if (reason.empty()) reason = fallbackReason;
  if (!reason.empty()) line += " (" + reason + ")";
  ReportFailure(line);
}

bool Session::SetVolumeChecked(std::int32_t level) {
  tuner_.SetVolume(level);
  return CheckVolumeIs(level);
}

bool Session::CheckVolumeIs(std::int32_t level) {
  // The level is read before DeviceFailed is asked, so that a failure noted during this very read
  // counts too. In the other order, the level from a failed read would be compared as if it were
  // real.
  const std::int32_t now = tuner_.GetVolume();
  if (DeviceFailed()) {
    ReportDeviceFailure("the volume was not set to level " + std::to_string(level));
    return false;
  }
  if (now != level) {
    ReportDeviceFailure("the volume stayed at level " + std::to_string(now) + " instead of " +
                        std::to_string(level));
    return false;
  }
  return true;
}

std::optional<platform::HRESULT> Session::LastTuneResult() const {
  // Asked for on each call rather than kept, so the answer comes from the tuner that the component
  // holds now.
  const auto answer = platform::QueryQuietly<platform::ITunerAnswer>(
      platform::ComPtr<platform::IAMTVTuner>(tuner_.TVTuner()));
  if (!answer) return std::nullopt;
  platform::CallLog::Quiet quiet;
  platform::HRESULT result = 0;
  if (answer->GetLastTuneResult(&result) != 0) return std::nullopt;  // S_FALSE: none sent
  return result;
}

platform::HRESULT Session::TunedFrequency(long double* mhz) const {
  using namespace platform;  // E_NOINTERFACE is the system's own on Windows
  const auto answer = platform::QueryQuietly<platform::ITunerAnswer>(
      platform::ComPtr<platform::IAMTVTuner>(tuner_.TVTuner()));
  if (!answer) return E_NOINTERFACE;
  platform::ULONG hz = 0;
  const platform::HRESULT hr = answer->GetTunedFrequency(&hz);
  // Hertz to megahertz: 94200000 gives 94.2. With any other result, S_FALSE included, mhz keeps
  // the caller's value.
  if (hr == 0) *mhz = static_cast<long double>(hz) / 1000000.0L;
  return hr;
}

platform::ComPtr<platform::IRdsReceiver> Session::RdsReceiver() const {
  if (index_ < 0) return {};
  return platform::QueryQuietly<platform::IRdsReceiver>(devices_.Items()[index_].entry->moniker);
}

std::optional<platform::ReceptionFlags> Session::LastReceptionFlags() const {
  if (index_ < 0) return std::nullopt;
  const auto flags =
      platform::QueryQuietly<platform::IReceptionFlags>(devices_.Items()[index_].entry->moniker);
  platform::ReceptionFlags told;
  if (!flags || flags->GetReceptionFlags(&told) != 0) return std::nullopt;
  return told;
}

// Call only once EnsureSelected has chosen an entry, since index_ is used here as it stands.
Session::Keeping Session::KeepPlaying() {
  const auto keep =
      platform::QueryQuietly<platform::IKeepPlaying>(devices_.Items()[index_].entry->moniker);
  if (!keep) return Keeping::No;
  platform::CallLog::Quiet quiet;
  const platform::HRESULT hr = keep->KeepPlayingAfterRelease();
  if (platform::Failed(hr)) return Keeping::No;
  return hr == 0 ? Keeping::Yes : Keeping::NotItsOwnSound;  // S_OK, or S_FALSE
}

Outcome Session::ReportIfDeviceAnswers(const Report& report) {
  // The device is asked before anything is written, so a command whose device went away meanwhile
  // prints a failure and no result.
  const Outcome outcome = FailUnlessDeviceAnswers();
  if (outcome == Outcome::Done) ReportResult(report);
  return outcome;
}

Outcome Session::FailUnlessDeviceAnswers() {
  if (index_ >= 0 && !DeviceAnswers()) {
    ReportDeviceFailure("the device failed");
    return Outcome::Failed;
  }
  return Outcome::Done;
}

bool Session::HaltRequested() const {
  return InterruptRequested() || OutputFailure();
}

std::optional<std::string> Session::OutputFailure() const {
  return out_.Failure();
}

void Session::StopAndRestore() {
  if (tuner_.CurrentState() != TDSTVTuner::State::DeviceWithGraph) return;
  tuner_.Stop();
  // Empty until a command has recorded a level; the volume is then left as it is. Setting it after
  // the stop keeps a restored level from being heard on the graph that was playing.
  if (volumeToRestore_) tuner_.SetVolume(*volumeToRestore_);
}

Outcome Session::Interrupt() {
  // Done before the report, so the sound has stopped and the volume is back when the line appears.
  StopAndRestore();
  ReportRunFailure("interrupted");
  return Outcome::Interrupted;
}

}  // namespace ctl
