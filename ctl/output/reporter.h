#pragma once

#include <string>
#include <string_view>

#include "ctl/output/report.h"

namespace ctl {

// Where the commands' results go: plain lines as each command ends, or one JSON document at
// the end. Failures go to the error stream as one line either way.
class Reporter {
 public:
  virtual ~Reporter() = default;

  virtual void Result(std::string_view command, const Report& report) = 0;
  // Lines of a command's result that come while it still runs (each station of a scan as it
  // is found): the plain output writes them at once, and the command's Result then holds only
  // the lines after them. The JSON document has the whole result at the end, so this gives
  // it nothing.
  virtual void Partial(std::string_view command, const Report& lines) = 0;
  // command is empty for a failure that belongs to no one command.
  virtual void Failure(std::string_view command, std::string_view message) = 0;
  virtual void Finish(int status) = 0;
};

// "tvfm-ctl: command: message" on one line.
std::string ErrorLine(std::string_view command, std::string_view message);

}  // namespace ctl
