#include "ctl/command_line/command.h"
#include "ctl/session.h"
#include "platform/calls/call_log.h"

namespace ctl {

namespace {

// Asks the card, not the component, which holds only what was asked for: on a real card the
// receiver also answers before any play, where the last program left it.
Outcome Frequency(Session& session) {
  using namespace platform;  // S_FALSE and E_NOINTERFACE are the system's own on Windows
  long double mhz = 0;
  const HRESULT hr = session.TunedFrequency(&mhz);
  if (hr == E_NOINTERFACE) {
    session.ReportDeviceFailure("its tuner does not tell its frequency");
    return Outcome::Failed;
  }
  if (hr == S_FALSE) {
    session.ReportDeviceFailure("its receiver is tuned to no frequency yet");
    return Outcome::Failed;
  }
  if (Failed(hr)) {
    session.ReportDeviceFailure("its tuner did not tell its frequency", ResultName(hr));
    return Outcome::Failed;
  }
  return session.ReportIfDeviceAnswers(Report().AddFrequency("frequency", mhz));
}

}  // namespace

extern const CommandDef kFrequencyCommand = {
    "frequency",
    [] {
      return std::string(
          R"(  frequency          print the frequency that the card's receiver is tuned to,
                     as the card reports it (a real card's also before play)
)");
    },
    true,
    [](Arguments&) -> Action { return Frequency; },
};

}  // namespace ctl
