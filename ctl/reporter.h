#pragma once

#include <string>
#include <string_view>

#include "ctl/report.h"

namespace ctl {

// Where the commands' results go: plain lines as each command ends, or one JSON document at
// the end. Failures go to the error stream as one line either way.
class Reporter {
 public:
  virtual ~Reporter() = default;

  virtual void Result(std::string_view command, const Report& report) = 0;
  // command is empty for a failure that belongs to no one command.
  virtual void Failure(std::string_view command, std::string_view message) = 0;
  virtual void Finish(int status) = 0;
};

// "tvfm-ctl: command: message" on one line.
std::string ErrorLine(std::string_view command, std::string_view message);

}  // namespace ctl
