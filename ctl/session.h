#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ctl/command_line.h"
#include "ctl/reporter.h"
#include "tuner/string_list.h"
#include "tuner/tdstvtuner.h"

namespace ctl {

enum class Outcome {
  Done,         // the command did what it says
  Failed,       // it did not; the run ends with status 1
  EndedByUser,  // Ctrl-C ended a play wait, as it is meant to; the run ends with status 0
  Interrupted,  // Ctrl-C came while anything else ran; the run ends with status 1
};

// Runs commands, one after another, on one component and one device list, as the window's
// handlers would run for the same clicks. It keeps what the window keeps besides the
// component: whether a device was chosen and where the volume slider stands.
class Session {
 public:
  Session(TDSTVTuner& tuner, const TStringList& devices, std::optional<std::string> device,
          Reporter& reporter)
      : tuner_(tuner), devices_(devices), device_(std::move(device)), reporter_(reporter) {}

  Outcome Run(const Command& command);

  // After Ctrl-C: stops the graph and sets the volume back to the level this run last read or
  // set. Returns Interrupted.
  Outcome Interrupt();

 private:
  bool EnsureSelected(const char* command);
  Outcome Select();
  Outcome Play(const Command& command);
  Outcome Stop();
  Outcome Seek(bool upward);
  Outcome Volume(const Command& command);
  Outcome Scan();
  void StopAndRestore();

  TDSTVTuner& tuner_;
  const TStringList& devices_;
  std::optional<std::string> device_;
  Reporter& reporter_;

  int index_ = -1;  // the chosen entry, once chosen
  std::int32_t slider_ = 0;
  std::optional<std::int32_t> volumeToRestore_;
};

}  // namespace ctl
