#include <chrono>

#include "ctl/command.h"
#include "ctl/rds_reading.h"
#include "ctl/rds_report.h"
#include "ctl/session.h"

namespace ctl {

namespace {

constexpr int kDefaultSeconds = 5;

Outcome Rds(Session& session, int seconds) {
  if (!session.RequireFmMode("rds")) return Outcome::Failed;
  const RdsReading reading = WaitForServiceName(session, std::chrono::seconds(seconds));
  const std::string at = ShownMHz(session.Tuner().Frequency()) + " MHz";
  switch (reading.end) {
    case RdsEnd::Named:
      break;
    case RdsEnd::NoRds:
      session.DeviceFailure("rds", "the card has no RDS decoder");
      return Outcome::Failed;
    case RdsEnd::TimedOut:
      session.DeviceFailure(
          "rds", "no RDS station name at " + at + " within " + std::to_string(seconds) + " s");
      return Outcome::Failed;
    case RdsEnd::Failed:
      session.DeviceFailure("rds", "the RDS read failed at " + at);
      return Outcome::Failed;
    case RdsEnd::Halted:
      return Outcome::Halted;
  }
  Report report;
  AddRdsFields(report, reading.report);
  return session.Succeed("rds", report);
}

constexpr OptionDef kSeconds{"--seconds", true};
constexpr const OptionDef* kOptions[] = {&kSeconds};

Action ParseRds(Arguments& arguments) {
  int seconds = kDefaultSeconds;
  if (arguments.PeekOption(kOptions) == &kSeconds) {
    arguments.Next();
    const auto given = arguments.More() ? WholeNumber(arguments.Next()) : std::nullopt;
    if (!given || *given < 0)
      throw UsageError{"rds --seconds needs a whole number of seconds, 0 or more"};
    seconds = *given;
  }
  return [seconds](Session& session) { return Rds(session, seconds); };
}

}  // namespace

extern const CommandDef kRdsCommand = {
    "rds",
    [] {
      return "  rds " + OptionsSynopsis(kOptions) + "  wait at most N seconds (default " +
             std::to_string(kDefaultSeconds) + R"() for the station's RDS name, then
                     print its name, programme identification, programme type and, once
                     complete, its radio text
)";
    },
    true,
    ParseRds,
    {},
    kOptions,
};

}  // namespace ctl
