/*
 * Stops the tuner's graph and, once that succeeds, lets the device's answer decide the outcome.
 */
#include "ctl/commands/stop.h"

#include "ctl/command_line/command.h"

namespace ctl {

Outcome StopPlaying(Session& session) {
  if (!session.Tuner().Stop()) {
    session.ReportDeviceFailure("the graph did not stop");
    return Outcome::Failed;
  }
  // The empty report adds no fields: a successful stop has no values to show.
  return session.ReportIfDeviceAnswers({});
}

extern const CommandDef kStopCommand = {
    "stop",
    [] {
      return std::string(R"(  stop               stop the graph (the Stop button)
)");
    },
    true,
    [](Arguments&) -> Action { return StopPlaying; },
};

}  // namespace ctl
