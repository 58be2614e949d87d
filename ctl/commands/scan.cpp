#include "ctl/scan.h"

#include "ctl/command.h"
#include "ctl/rule_text.h"
#include "ctl/session.h"

namespace ctl {

namespace {

Outcome Scan(Session& session) {
  if (!session.RequireFmMode("scan")) return Outcome::Failed;
  const ScanResult scan = ScanBand(session);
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
    report.AddLine({}, {shown, std::to_string(station.signal)});
    stations.push_back(Json::Object(
        {{"frequency", Json::NumberText(shown)}, {"signal", Json::Number(station.signal)}}));
  }
  report.AddMember("stations", Json::Array(stations))
      .AddMember("volume", Json::Number(scan.volume));
  return session.Succeed("scan", report);
}

}  // namespace

extern const CommandDef kScanCommand = {
    "scan",
    [] {
      return "  scan               search the whole band upward from just above " + BandLowText() +
             R"( MHz, muted, and print
                     every frequency with a signal and its strength; the volume is set back
                     afterwards
)";
    },
    true,
    [](Arguments&) -> Action { return Scan; },
};

}  // namespace ctl
