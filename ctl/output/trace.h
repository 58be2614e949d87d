#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ctl/output/output.h"
#include "platform/calls/call_log.h"

namespace ctl {

// One platform call as a trace line, without indentation:
//   Interface.Method(args) -> RESULT
// and, for a tuner property request, the property and what the recorded bytes carry:
//   IKsPropertySet.Set(PROPSETID_TUNER, 4, 32, 56) -> S_OK [property 4 FREQUENCY, 104000000 Hz]
// (a mode request shows the mode, a status read that returned its bytes the signal strength).
std::string TraceLine(const platform::CallRecord& record);

// The tuner property that a property request asks for (KSPROPERTY_TUNER_FREQUENCY ...), read
// from its recorded arguments; nullopt for any other call.
std::optional<std::uint32_t> TunerPropertyId(const platform::CallRecord& record);

// Writes every platform call as one line, in the order the calls were made, calls made by the
// platform on tvfm's behalf indented two spaces per level under the call that made them.
// The log reports a call when it ends, after its nested calls, so lines wait until the
// outermost call has ended.
class TraceWriter {
 public:
  explicit TraceWriter(Output& out) : out_(out) {}
  void Record(const platform::CallRecord& record);

 private:
  Output& out_;
  std::vector<std::vector<std::string>> pending_;  // by depth: ended calls awaiting their caller
};

// Shows every platform call to observer while it lives.
class ScopedObserver {
 public:
  explicit ScopedObserver(std::function<void(const platform::CallRecord&)> observer);
  ~ScopedObserver();
  ScopedObserver(const ScopedObserver&) = delete;
  ScopedObserver& operator=(const ScopedObserver&) = delete;
};

}  // namespace ctl
