#include "ctl/scan.h"

#include <chrono>

#include "ctl/command.h"
#include "ctl/rule_text.h"
#include "ctl/session.h"

namespace ctl {

namespace {

// Shorter than rds's, as the scan waits at every station, but long enough for libv4l2rds, which
// keeps a name once it came twice: on vivid, which sends the name every 1.9 s, 3.1 to 3.9 s
// after the tune (4.2 at worst).
constexpr std::chrono::milliseconds kDefaultNameWait{4500};
constexpr const char* kDefaultNameWaitText = "4.5";

Outcome Scan(Session& session, const ScanOptions& options) {
  if (!session.RequireFmMode("scan")) return Outcome::Failed;
  if (options.names && !session.RdsReceiver()) {
    session.DeviceFailure("scan", "--names needs RDS, and the card has no RDS decoder");
    return Outcome::Failed;
  }
  const ScanResult scan = ScanBand(session, options);
  session.volumeToRestore = scan.volume;
  // A step whose request failed would list another frequency's signal, or drop a station.
  if (scan.interrupted && session.DeviceFailed()) {
    session.DeviceFailure("scan",
                          "the device failed at " + ShownMHz(session.Tuner().Frequency()) + " MHz");
    return Outcome::Failed;
  }
  if (scan.interrupted) return Outcome::Halted;
  // The scan muted the card; a restore that did not take leaves it silent.
  if (!session.VolumeIs("scan", scan.volume)) return Outcome::Failed;
  Report report;
  std::vector<Json> stations;
  for (const auto& station : scan.stations) {
    const std::string shown = ShownMHz(station.mhz);
    Json::Members members{{"frequency", Json::NumberText(shown)},
                          {"signal", Json::Number(station.signal)}};
    std::vector<std::string> cells{shown, std::to_string(station.signal)};
    if (options.names) {
      // No name is an empty cell, which no name that a station sends can be.
      cells.push_back(station.name.value_or(""));
      members.emplace_back("name", station.name ? Json::String(*station.name) : Json::Null());
    }
    report.AddLine({}, cells);
    stations.push_back(Json::Object(members));
  }
  report.AddMember("stations", Json::Array(stations))
      .AddMember("volume", Json::Number(scan.volume));
  return session.Succeed("scan", report);
}

Action ParseScan(Arguments& arguments) {
  ScanOptions options;
  std::optional<int> seconds;
  while (const std::string* option = arguments.Peek()) {
    if (*option == "--names") {
      arguments.Next();
      options.names = kDefaultNameWait;
    } else if (*option == "--seconds") {
      arguments.Next();
      seconds = arguments.More() ? WholeNumber(arguments.Next()) : std::nullopt;
      if (!seconds || *seconds < 0) {
        throw UsageError{"scan --seconds needs a whole number of seconds, 0 or more"};
      }
    } else {
      break;
    }
  }
  if (seconds && !options.names) {
    throw UsageError{"scan --seconds is the wait for each station's name: it needs --names"};
  }
  if (seconds) options.names = std::chrono::seconds(*seconds);
  return [options](Session& session) { return Scan(session, options); };
}

}  // namespace

extern const CommandDef kScanCommand = {
    "scan",
    [] {
      return "  scan [--names [--seconds N]]\n"
             "                     search the whole band upward from just above " +
             BandLowText() +
             R"( MHz, muted, and print
                     every frequency with a signal and its strength; the volume is set back
                     afterwards. With --names wait at each station at most N seconds (default
                     )" +
             kDefaultNameWaitText +
             R"() for its RDS name and print it too. On a terminal the frequency
                     reached and the stations found so far show on standard error
)";
    },
    true,
    ParseScan,
    {.options = "--names --seconds", .numberOptions = "--seconds"},
};

}  // namespace ctl
