#include "ctl/command.h"
#include "ctl/session.h"

namespace ctl {

namespace {

Outcome Signal(Session& session) {
  if (!session.RequireFmMode("signal")) return Outcome::Failed;
  const std::int32_t signal = session.Tuner().GetSignalStrength();
  return session.Succeed("signal", Report().AddNumber("signal", signal));
}

}  // namespace

extern const CommandDef kSignalCommand = {
    "signal",
    [] {
      return std::string(R"(  signal             print the signal strength
)");
    },
    true,
    [](Arguments&) -> Action { return Signal; },
};

}  // namespace ctl
