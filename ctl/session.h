#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "ctl/frequency_requests.h"
#include "ctl/reporter.h"
#include "tuner/string_list.h"
#include "tuner/tdstvtuner.h"

namespace ctl {

enum class Outcome {
  Done,          // the command did what it says
  Failed,        // it did not; the run ends with status 1
  EndedByUser,   // a signal ended a play wait, as it is meant to; the run ends with status 0
  Interrupted,   // a signal came while anything else ran; the run ends with status 1
  Halted,        // the command ended early for a signal or a broken standard output, which
                 // the run then handles
  OutputFailed,  // standard output could not be written; the run ends with status 1
};

// What the commands of one run share, as the window's handlers share the window: one
// component, one device list, whether a device was chosen, where the volume slider stands.
class Session {
 public:
  Session(TDSTVTuner& tuner, const TStringList& devices, std::optional<std::string> device,
          Reporter& reporter, std::ostream& out, const FrequencyRequests& frequencyRequests)
      : tuner_(tuner),
        devices_(devices),
        device_(std::move(device)),
        reporter_(reporter),
        out_(out),
        frequencyRequests_(frequencyRequests) {}

  TDSTVTuner& Tuner() { return tuner_; }
  const TStringList& Devices() const { return devices_; }
  Reporter& Reports() { return reporter_; }
  const FrequencyRequests& FrequencyRequestsSent() const { return frequencyRequests_; }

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
  // in, and hears no station: a command that listens fails instead of reporting silence.
  bool played = false;
  bool RequireFmMode(std::string_view command);

  // Reports a failure of the chosen device under command's name: "NAME: message", and the
  // reason that the device's backend gives, if any: " (/dev/radio0: Device or resource busy)".
  void DeviceFailure(std::string_view command, std::string_view message);
  // Forgets what the device's backend said last, so that a failure shows only its own reason.
  void ForgetDeviceError();

  // Stops the graph and sets the volume back, when there is a graph.
  void StopAndRestore();

  // After Ctrl-C: stops the graph and sets the volume back. Returns Interrupted.
  Outcome Interrupt();

 private:
  TDSTVTuner& tuner_;
  const TStringList& devices_;
  std::optional<std::string> device_;
  Reporter& reporter_;
  std::ostream& out_;
  const FrequencyRequests& frequencyRequests_;
  int index_ = -1;  // the chosen entry, once chosen
  std::string TakeDeviceError();
};

}  // namespace ctl
