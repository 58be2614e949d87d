#include "ctl/scan.h"

#include "ctl/command.h"
#include "ctl/rule_text.h"
#include "ctl/session.h"
#include "ctl/station_store.h"

namespace ctl {

namespace {

// The name that scan --save keeps a station under: the frequency as the scan shows it.
std::string SavedName(const ScanResult::Station& station) {
  return ShownMHz(station.mhz);
}

// Adds each station found that no favourite has at its frequency yet; returns how many.
std::int64_t SaveFound(const std::vector<ScanResult::Station>& found) {
  std::int64_t added = 0;
  StationStore::OfUser().Update([&](StationList& list) {
    for (const auto& station : found) {
      if (list.HasFrequency(ShownMHz(station.mhz))) continue;
      list.Save(SavedName(station), station.mhz);
      ++added;
    }
    return added > 0;
  });
  return added;
}

Outcome Scan(Session& session, bool save) {
  if (!session.RequireFmMode("scan")) return Outcome::Failed;
  // A file that cannot take the stations fails before the scan, not after it.
  if (save) {
    try {
      StationStore::OfUser().Read();
    } catch (const StationsFailure& failure) {
      return ReportStationsFailure(session, "scan", failure);
    }
  }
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
  if (!save) return session.Succeed("scan", report);
  // Only what a device that still answers found is kept; Succeed reports one that does not.
  if (!session.DeviceAnswers()) return session.Succeed("scan", report);
  try {
    report.AddNumber("saved", SaveFound(scan.stations));
  } catch (const StationsFailure& failure) {
    session.Reports().Result("scan", report);
    return ReportStationsFailure(session, "scan", failure);
  }
  return session.Succeed("scan", report);
}

Action ParseScan(Arguments& arguments) {
  bool save = false;
  while (const std::string* option = arguments.Peek()) {
    if (*option != "--save") break;
    arguments.Next();
    save = true;
  }
  return [save](Session& session) { return Scan(session, save); };
}

}  // namespace

extern const CommandDef kScanCommand = {
    "scan",
    [] {
      return "  scan [--save]      search the whole band upward from just above " + BandLowText() +
             R"( MHz, muted, and print
                     every frequency with a signal and its strength; the volume is set back
                     afterwards. With --save, each station found whose frequency no
                     favourite has yet is saved under its frequency ("104.00")
)";
    },
    true,
    ParseScan,
    {.options = "--save"},
};

}  // namespace ctl
