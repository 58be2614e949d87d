#include "ctl/command.h"
#include "ctl/session.h"

namespace ctl {

namespace {

Outcome Signal(Session& session) {
  if (!session.RequireFmMode("signal")) return Outcome::Failed;
  session.Reports().Result("signal",
                           Report().AddNumber("signal", session.Tuner().GetSignalStrength()));
  return Outcome::Done;
}

}  // namespace

extern const CommandDef kSignalCommand = {
    "signal",
    R"(  signal             print the signal strength
)",
    true,
    [](Arguments&) -> Action { return Signal; },
};

}  // namespace ctl
