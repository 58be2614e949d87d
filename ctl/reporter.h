#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tuner/string_list.h"

namespace ctl {

struct StationFound {
  std::string frequency;  // by the display rule
  std::int32_t signal;
};

// Where the commands' results go: plain lines as each command ends, or one JSON document at
// the end. Failures go to the error stream as one line either way.
class Reporter {
 public:
  virtual ~Reporter() = default;

  virtual void Devices(const TStringList& list) = 0;
  virtual void Selected(int index, const std::string& name) = 0;
  virtual void Played(std::int32_t volume, std::int32_t signal) = 0;
  virtual void Stopped() = 0;
  virtual void Tuned(const std::string& frequency) = 0;
  virtual void Sought(bool upward, const std::string& frequency, bool found) = 0;
  virtual void Signal(std::int32_t strength) = 0;
  virtual void Volume(std::int32_t level) = 0;
  virtual void Scanned(const std::vector<StationFound>& stations, std::int32_t volume) = 0;
  // command is empty for a failure that belongs to no one command.
  virtual void Failure(std::string_view command, std::string_view message) = 0;
  virtual void Finish(int status) = 0;
};

// "tvfm-ctl: command: message" on one line.
std::string ErrorLine(std::string_view command, std::string_view message);

}  // namespace ctl
