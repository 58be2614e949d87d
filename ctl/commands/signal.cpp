#include <optional>

#include "ctl/command_line/command.h"
#include "ctl/commands/play.h"
#include "ctl/session.h"

namespace ctl {

namespace {

void AddFlag(Report& report, const char* key, std::optional<bool> flag) {
  if (!flag) return;
  report.AddYesNo(key, *flag);
}

// The strength and, where the card tells them with it, stereo and RDS: the same reading, no
// request of its own.
Outcome Signal(Session& session) {
  if (!EnsureListening(session)) return Outcome::Failed;
  const std::int32_t signal = session.Tuner().GetSignalStrength();
  Report report;
  report.AddNumber("signal", signal);
  if (const auto flags = session.LastReceptionFlags()) {
    AddFlag(report, "stereo", flags->stereo);
    AddFlag(report, "rds", flags->rds);
  }
  return session.ReportIfDeviceAnswers(report);
}

}  // namespace

extern const CommandDef kSignalCommand = {
    "signal",
    [] {
      return std::string(
          R"(  signal             print the signal strength and, where the card tells them, whether the
                     station comes in stereo and with RDS
)");
    },
    true,
    [](Arguments&) -> Action { return Signal; },
};

}  // namespace ctl
