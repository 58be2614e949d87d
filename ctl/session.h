#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ctl/output.h"
#include "ctl/reporter.h"
#include "platform/com/com_ptr.h"
#include "tuner/string_list.h"
#include "tuner/tdstvtuner.h"

namespace ctl {

enum class Outcome {
  Done,            // the command did what it says
  Failed,          // it did not; the run ends with status 1
  EndedByUser,     // a signal ended a play wait, as it is meant to; the run ends with status 0
  Interrupted,     // a signal came while anything else ran; the run ends with status 1
  Halted,          // the command ended early for a signal or a broken standard output, which
                   // the run then handles
  OutputFailed,    // standard output could not be written; the run ends with status 1
  FileUnreadable,  // a file that the command reads has a line that it cannot read; the run
                   // ends with status 2
};

// What the commands of one run share, as the window's handlers share the window: one
// component, one device list, whether a device was chosen, where the volume slider stands.
class Session {
 public:
  Session(TDSTVTuner& tuner, const TStringList& devices, std::optional<std::string> device,
          Reporter& reporter, Output& out)
      : tuner_(tuner),
        devices_(devices),
        device_(std::move(device)),
        reporter_(reporter),
        out_(out) {}

  TDSTVTuner& Tuner() { return tuner_; }
  const TStringList& Devices() const { return devices_; }
  Reporter& Reports() { return reporter_; }

  // Whether the run must end now: a signal came (Ctrl-C, SIGTERM, SIGHUP) or standard output
  // can no longer be written. Searches and waits ask between their steps.
  bool HaltRequested() const;
  // Why standard output can no longer be written, or nullopt.
  std::optional<std::string> OutputFailure() const;

  // Chooses the device that -d names and builds its graph, as the device list's choice does;
  // reports a failure under command's name.
  bool EnsureSelected(std::string_view command);
  int SelectedIndex() const { return index_; }

  // The volume slider's position: the level the Play button and volume last put there.
  std::int32_t slider = 0;
  // The level that an interrupt sets back: the one this run last read or set.
  std::optional<std::int32_t> volumeToRestore;

  // Whether a play has run. Until then the tuner is in TV mode, which the graph's build ends
  // in, and hears no station: a command that listens starts the receiver first
  // (EnsureListening, ctl/commands/play.h).
  bool played = false;
  // The frequency of the station that the run last played (play, a tune while playing, a
  // search that found one), which the run keeps for tune --last when it ends.
  std::optional<long double> stationPlayed;

  // Reports a failure of the chosen device under command's name: "NAME: message", and the
  // reason that the device's backend gives (" (/dev/radio0: Device or resource busy)"), or
  // else the fallback reason, if any.
  void DeviceFailure(std::string_view command, std::string_view message,
                     std::string_view fallbackReason = {});

  // The component tests few of the device's answers, so the run asks the device itself. Each
  // command begins by forgetting what the device said before it.
  void BeginCommand();
  // Whether the chosen device noted a failure since the command began; cheap enough to ask
  // between the steps of a search.
  bool DeviceFailed() const;
  // Whether a search must end now: the run must halt, or the device failed.
  bool SearchMustEnd() const { return HaltRequested() || DeviceFailed(); }
  // Asks the chosen device whether it is still there. Returns false, the failure noted, when
  // it is gone or has failed since the command began.
  bool DeviceAnswers();
  // Sets the volume level as the slider does and reads it back: false, with the failure
  // reported under command's name, when the device failed or kept another level.
  bool SetVolumeChecked(std::string_view command, std::int32_t level);
  // Reads the volume level back: false, with the failure reported, when the device failed or
  // is at another level.
  bool VolumeIs(std::string_view command, std::int32_t level);
  // The tuner's answer to the latest frequency request that it was sent (ITunerAnswer), since
  // the component's request reports nothing; nullopt before the first, or from a tuner that
  // does not tell.
  std::optional<platform::HRESULT> LastTuneResult() const;
  // Where the card's receiver stands, as the card reports it (ITunerAnswer): S_OK with mhz;
  // S_FALSE when it is tuned to no frequency yet; E_NOINTERFACE from a tuner that does not
  // tell (every system device on Windows); else the card's failure, which it has noted.
  platform::HRESULT TunedFrequency(long double* mhz) const;
  // The chosen device's RDS decoder (IRdsReceiver), or null for a card without RDS (every
  // system device on Windows).
  platform::ComPtr<platform::IRdsReceiver> RdsReceiver() const;
  // What the latest signal reading told besides the strength (IReceptionFlags), without a
  // request to the device; nullopt where the device tells nothing.
  std::optional<platform::ReceptionFlags> LastReceptionFlags() const;
  // Asks the chosen device to go on playing after the run (IKeepPlaying).
  enum class Keeping { Yes, NotItsOwnSound, No };
  Keeping KeepPlaying();
  // The command's result, when the device did what the command says and is still there;
  // otherwise a failure of command's: "NAME: the device failed (reason)".
  Outcome Succeed(std::string_view command, const Report& report);
  // The same without a report: Done, or the failure reported.
  Outcome Confirm(std::string_view command);

  // Where a long command shows its progress: standard error when it is a terminal (and no
  // trace writes there), else null.
  Output* ProgressTerminal() const { return progress_; }
  void ShowProgressOn(Output& terminal) { progress_ = &terminal; }

  // Stops the graph and sets the volume back, when there is a graph.
  void StopAndRestore();

  // After Ctrl-C: stops the graph and sets the volume back. Returns Interrupted.
  Outcome Interrupt();

 private:
  TDSTVTuner& tuner_;
  const TStringList& devices_;
  std::optional<std::string> device_;
  Reporter& reporter_;
  Output& out_;
  Output* progress_ = nullptr;
  int index_ = -1;  // the chosen entry, once chosen
  // The chosen device's failures, where it keeps them (not on Windows), and their count when
  // the command began.
  platform::ComPtr<platform::IDeviceError> deviceError_;
  platform::ULONG failuresBefore_ = 0;
  platform::ULONG FailureCount() const;
  std::string TakeDeviceError();
};

}  // namespace ctl
