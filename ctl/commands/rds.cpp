/*
 * Waits for the tuned station's RDS name and prints what was decoded with it. ParseRds settles
 * only the wait and returns a lambda; the card is first touched when that lambda calls Rds, which
 * needs the receiver running before it can read. Named is the one end that goes on to a report, so
 * a failed or halted wait prints no fields.
 */
#include <chrono>

#include "ctl/command_line/command.h"
#include "ctl/command_line/seconds_option.h"
#include "ctl/commands/play.h"
#include "ctl/rds/rds_reading.h"
#include "ctl/rds/rds_report.h"
#include "ctl/session.h"

namespace ctl {

namespace {

constexpr std::chrono::milliseconds kDefaultWait{5000};

Outcome Rds(Session& session, std::chrono::milliseconds wait) {
  if (!EnsureListening(session)) return Outcome::Failed;
  const RdsReading reading = WaitForServiceName(session, wait);
  // Taken after the wait, so a failure names the frequency the tuner stands at by then.
  const std::string at = ShownMHz(session.Tuner().Frequency()) + " MHz";
  switch (reading.end) {
    case RdsEnd::Named:
      break;
    case RdsEnd::NoRds:
      session.ReportDeviceFailure("the card has no RDS decoder");
      return Outcome::Failed;
    case RdsEnd::TimedOut:
      session.ReportDeviceFailure("no RDS station name at " + at + " within " + SecondsText(wait) +
                                  " s");
      return Outcome::Failed;
    case RdsEnd::Failed:
      session.ReportDeviceFailure("the RDS read failed at " + at);
      return Outcome::Failed;
    // A halt was asked for and is no device failure, so it goes back without a message.
    case RdsEnd::Halted:
      return Outcome::Halted;
  }
  Report report;
  AddRdsFields(report, reading.report);
  return session.ReportIfDeviceAnswers(report);
}

constexpr OptionDef kSeconds{"--seconds", true};
constexpr const OptionDef* kOptions[] = {&kSeconds};

Action ParseRds(Arguments& arguments) {
  std::chrono::milliseconds wait = kDefaultWait;
  // Options are matched by address, so the result is compared with &kSeconds. This is a single
  // test, not a loop: a second --seconds stays unread here.
  if (arguments.PeekOption(kOptions) == &kSeconds) {
    arguments.Next();
    wait = SecondsOption(arguments, "rds");
  }
  return [wait](Session& session) { return Rds(session, wait); };
}

}  // namespace

extern const CommandDef kRdsCommand = {
    "rds",
    [] {
      return "  rds " + OptionsSynopsis(kOptions) + "  wait at most N seconds (default " +
             SecondsText(kDefaultWait) + R"() for the station's RDS name, then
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
