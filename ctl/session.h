#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "ctl/failure_watch.h"
#include "ctl/output/output.h"
#include "ctl/output/reporter.h"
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
// component, one device list, whether a device was chosen, where the volume slider stands, and
// the command that runs, whose name its results and failures are reported under.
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

  // Begins the command of the command table named name: its results and failures go under
  // that name, and the device's failures count from here.
  void BeginCommand(std::string_view name);
  // Forgets what the device noted before, as each command begins; a media key's request
  // during play's wait is a command of its own.
  void ForgetDeviceFailures() { failures_.ForgetEarlier(); }

  // While one lives, results and failures go under name, then under the enclosing command's
  // again: a command that another runs as its step (the play that scan starts to listen, the
  // stop that ends a timed play) or that a media key asks for during play's wait.
  class ReportingAs {
   public:
    ReportingAs(Session& session, std::string_view name)
        : session_(session), enclosing_(std::exchange(session.command_, name)) {}
    ~ReportingAs() { session_.command_ = enclosing_; }
    ReportingAs(const ReportingAs&) = delete;
    ReportingAs& operator=(const ReportingAs&) = delete;

   private:
    Session& session_;
    std::string_view enclosing_;
  };

  // The command's result, its lines while it still runs (Reporter::Partial), and its failure,
  // under its name.
  void ReportResult(const Report& report) { reporter_.Result(command_, report); }
  void ReportPartial(const Report& lines) { reporter_.Partial(command_, lines); }
  void ReportFailure(std::string_view message) { reporter_.Failure(command_, message); }
  // A failure that belongs to no one command ("interrupted", a broken standard output).
  void ReportRunFailure(std::string_view message) { reporter_.Failure({}, message); }

  // Whether the run must end now: a signal came (Ctrl-C, SIGTERM, SIGHUP) or standard output
  // can no longer be written. Searches and waits ask between their steps.
  bool HaltRequested() const;
  // Why standard output can no longer be written, or nullopt.
  std::optional<std::string> OutputFailure() const;

  // Chooses the device that -d names and builds its graph, as the device list's choice does;
  // reports a failure otherwise.
  bool EnsureSelected();
  int SelectedIndex() const { return index_; }

  // The volume slider's position: the level the Play button and volume last put there.
  std::int32_t SliderLevel() const { return slider_; }
  void MoveSlider(std::int32_t level) { slider_ = level; }
  // The level that an interrupt sets back: the one this run last read or set.
  std::optional<std::int32_t> VolumeToRestore() const { return volumeToRestore_; }
  void RestoreVolumeTo(std::int32_t level) { volumeToRestore_ = level; }

  // Whether a play has run. Until then the tuner is in TV mode, which the graph's build ends
  // in, and hears no station: a command that listens starts the receiver first
  // (EnsureListening, ctl/commands/play.h).
  bool Played() const { return played_; }
  void NotePlayed() { played_ = true; }
  // The frequency of the station that the run last played (play, a tune while playing, a
  // search that found one), which the run keeps for tune --last when it ends.
  std::optional<long double> StationPlayed() const { return stationPlayed_; }
  void NoteStationPlayed(long double mhz) { stationPlayed_ = mhz; }

  // Reports a failure of the chosen device: "NAME: message", and the reason that the
  // device's backend gives (" (/dev/radio0: Device or resource busy)"), or else the fallback
  // reason, if any.
  void ReportDeviceFailure(std::string_view message, std::string_view fallbackReason = {});
  // Whether the chosen device noted a failure since the command began, without a request to
  // it; cheap enough to ask between the steps of a search.
  bool DeviceFailed() const { return failures_.NotedSince(); }
  // Whether a search must end now: the run must halt, or the device failed.
  bool SearchMustEnd() const { return HaltRequested() || DeviceFailed(); }
  // Sends the chosen device a request whether it is still there. Returns false, the failure
  // noted but not reported, when it is gone or has failed since the command began.
  bool DeviceAnswers() { return failures_.DeviceAnswers(); }
  // Sets the volume level as the slider does and reads it back: false, with the failure
  // reported, when the device failed or kept another level.
  bool SetVolumeChecked(std::int32_t level);
  // Reads the volume level back: false, with the failure reported, when the device failed or
  // is at another level.
  bool CheckVolumeIs(std::int32_t level);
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
  // Reports the command's result and returns Done when the chosen device answers
  // (DeviceAnswers), or when no device is chosen (list, stations); otherwise reports
  // "NAME: the device failed (reason)" instead and returns Failed.
  Outcome ReportIfDeviceAnswers(const Report& report);
  // The same without a result: Done, or Failed with the failure reported.
  Outcome FailUnlessDeviceAnswers();

  // Where a long command shows its progress: standard error when it is a terminal (and no
  // trace writes there), else null.
  Output* ProgressTerminal() const { return progress_; }
  void ShowProgressOn(Output& terminal) { progress_ = &terminal; }

  // Stops the graph and sets the volume back, when there is a graph.
  void StopAndRestore();

  // After Ctrl-C: stops the graph, sets the volume back and reports "interrupted". Returns
  // Interrupted.
  Outcome Interrupt();

 private:
  TDSTVTuner& tuner_;
  const TStringList& devices_;
  std::optional<std::string> device_;
  Reporter& reporter_;
  Output& out_;
  Output* progress_ = nullptr;
  std::string_view command_;  // a name from the command table, which outlives the run
  int index_ = -1;            // the chosen entry, once chosen
  FailureWatch failures_;     // the chosen entry's
  std::int32_t slider_ = 0;
  std::optional<std::int32_t> volumeToRestore_;
  bool played_ = false;
  std::optional<long double> stationPlayed_;
};

}  // namespace ctl
