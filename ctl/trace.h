#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/call_log.h"

namespace ctl {

// One platform call as a trace line, without indentation:
//   Interface.Method(args) -> RESULT
// and, for a tuner property request, the property and what the recorded bytes carry:
//   IKsPropertySet.Set(PROPSETID_TUNER, 4, 32, 56) -> S_OK [property 4 FREQUENCY, 104000000 Hz]
// (a mode request shows the mode, a status read that returned its bytes the signal strength).
std::string TraceLine(const platform::CallRecord& record);

// Writes every platform call as one line, in the order the calls were made, calls made by the
// platform on tvfm's behalf indented two spaces per level under the call that made them.
// The log reports a call when it ends, after its nested calls, so lines wait until the
// outermost call has ended.
class TraceWriter {
 public:
  explicit TraceWriter(std::ostream& out) : out_(out) {}
  void Record(const platform::CallRecord& record);

 private:
  std::ostream& out_;
  std::vector<std::vector<std::string>> pending_;  // by depth: ended calls awaiting their caller
};

// Sends every platform call to a TraceWriter while it lives.
class ScopedTrace {
 public:
  explicit ScopedTrace(std::ostream& out);
  ~ScopedTrace();
  ScopedTrace(const ScopedTrace&) = delete;
  ScopedTrace& operator=(const ScopedTrace&) = delete;

 private:
  TraceWriter writer_;
};

}  // namespace ctl
