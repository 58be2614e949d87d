#include "ctl/scan.h"

#include "ctl/command.h"
#include "ctl/session.h"

namespace ctl {

namespace {

Outcome Scan(Session& session) {
  if (!session.RequireFmMode("scan")) return Outcome::Failed;
  const ScanResult scan = ScanBand(session);
  session.volumeToRestore = scan.volume;
  if (scan.interrupted) return Outcome::Halted;
  Report report;
  std::vector<Json> stations;
  for (const auto& station : scan.stations) {
    const std::string shown = ShownMHz(station.mhz);
    report.AddLine({}, {shown, std::to_string(station.signal)});
    stations.push_back(Json::Object(
        {{"frequency", Json::NumberText(shown)}, {"signal", Json::Number(station.signal)}}));
  }
  report.AddMember("stations", Json::Array(stations))
      .AddMember("volume", Json::Number(scan.volume));
  session.Reports().Result("scan", report);
  return Outcome::Done;
}

}  // namespace

extern const CommandDef kScanCommand = {
    "scan",
    R"(  scan               search the whole band upward from just above 70 MHz, muted, and print
                     every frequency with a signal and its strength; the volume is set back
                     afterwards
)",
    true,
    [](Arguments&) -> Action { return Scan; },
};

}  // namespace ctl
