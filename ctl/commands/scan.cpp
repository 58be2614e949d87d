#include "ctl/scan/scan.h"

#include <chrono>
#include <map>
#include <optional>
#include <utility>

#include "ctl/command_line/command.h"
#include "ctl/command_line/rule_text.h"
#include "ctl/command_line/seconds_option.h"
#include "ctl/commands/play.h"
#include "ctl/rds/rds_reading.h"
#include "ctl/session.h"
#include "ctl/stations/station_store.h"

namespace ctl {

namespace {

// Shorter than rds's, as the scan waits at every station, but long enough for libv4l2rds, which
// keeps a name once it came twice: on vivid, which sends the name every 1.9 s, 3.1 to 3.9 s
// after the tune (4.2 at worst).
constexpr std::chrono::milliseconds kDefaultNameWait{4500};

struct ScanRequest {
  ScanOptions options;
  bool save = false;  // scan --save
};

// The station's RDS name as tune would take it, its padding left out; none for a name that
// save refuses (empty, a number as vivid's are, or one that begins with '-').
std::optional<std::string> NameToKeep(const ScanResult::Station& station) {
  if (!station.name) return std::nullopt;
  std::string name = ShownServiceName(*station.name);
  if (!NameRefusal(name).empty()) return std::nullopt;
  return name;
}

// The stations found that no favourite has at its frequency yet, each with the name that
// scan --save keeps it under: its RDS name (scan --names) where one came, else its frequency
// as the scan shows it. A name that a favourite has already stays with that favourite, and of
// the stations found that send one name (one programme from two transmitters), the strongest
// takes it, the first found on a tie; the others are kept under their frequencies.
std::vector<std::pair<std::string, long double>> StationsToSave(
    const StationList& list, const std::vector<ScanResult::Station>& found) {
  std::vector<const ScanResult::Station*> fresh;
  for (const auto& station : found) {
    if (!list.HasFrequency(ShownMHz(station.mhz))) fresh.push_back(&station);
  }
  std::map<std::string, const ScanResult::Station*> holders;
  for (const ScanResult::Station* station : fresh) {
    const std::optional<std::string> name = NameToKeep(*station);
    if (!name || list.Find(*name)) continue;
    const auto [holder, first] = holders.try_emplace(*name, station);
    if (!first && station->signal > holder->second->signal) holder->second = station;
  }
  std::vector<std::pair<std::string, long double>> kept;
  for (const ScanResult::Station* station : fresh) {
    const std::optional<std::string> name = NameToKeep(*station);
    const auto holder = name ? holders.find(*name) : holders.end();
    const bool named = holder != holders.end() && holder->second == station;
    kept.emplace_back(named ? *name : ShownMHz(station->mhz), station->mhz);
  }
  return kept;
}

// Adds each station found that no favourite has at its frequency yet; returns how many.
std::int64_t SaveFound(const std::vector<ScanResult::Station>& found) {
  std::int64_t added = 0;
  StationStore::OfUser().Update([&](StationList& list) {
    const auto kept = StationsToSave(list, found);
    for (const auto& [name, mhz] : kept) list.Save(name, mhz);
    added = static_cast<std::int64_t>(kept.size());
    return added > 0;
  });
  return added;
}

Outcome Scan(Session& session, const ScanRequest& request) {
  const ScanOptions& options = request.options;
  if (!EnsureListening(session)) return Outcome::Failed;
  if (options.names && !session.RdsReceiver()) {
    session.ReportDeviceFailure("--names needs RDS, and the card has no RDS decoder");
    return Outcome::Failed;
  }
  // A file that cannot take the stations fails before the scan, not after it.
  if (request.save) {
    try {
      StationStore::OfUser().Read();
    } catch (const StationsFailure& failure) {
      return ReportStationsFailure(session, failure);
    }
  }
  // Each station's line as it is found, so that a reader sees the scan go on.
  const auto cells = [&](const ScanResult::Station& station) {
    std::vector<std::string> line{ShownMHz(station.mhz), std::to_string(station.signal)};
    // No name is an empty cell, which no name that a station sends can be.
    if (options.names) line.push_back(station.name.value_or(""));
    return line;
  };
  ScanOptions streamed = options;
  streamed.found = [&](const ScanResult::Station& station) {
    session.ReportPartial(Report().AddLine({}, cells(station)));
  };
  const ScanResult scan = ScanBand(session, streamed);
  session.RestoreVolumeTo(scan.volume);
  // A step whose request failed would list another frequency's signal, or drop a station.
  if (scan.interrupted && session.DeviceFailed()) {
    session.ReportDeviceFailure("the device failed at " + ShownMHz(session.Tuner().Frequency()) +
                                " MHz");
    return Outcome::Failed;
  }
  if (scan.interrupted) return Outcome::Halted;
  // The scan muted the card; a restore that did not take leaves it silent.
  if (!session.CheckVolumeIs(scan.volume)) return Outcome::Failed;
  Report report;
  std::vector<Json> stations;
  for (const auto& station : scan.stations) {
    Json::Members members{{"frequency", Json::NumberText(ShownMHz(station.mhz))},
                          {"signal", Json::Number(station.signal)}};
    if (options.names) {
      members.emplace_back("name", station.name ? Json::String(*station.name) : Json::Null());
    }
    stations.push_back(Json::Object(members));
  }
  report.AddMember("stations", Json::Array(stations))
      .AddMember("volume", Json::Number(scan.volume));
  if (!request.save) return session.ReportIfDeviceAnswers(report);
  // Only what a device that still answers found is kept; Succeed reports one that does not.
  if (!session.DeviceAnswers()) return session.ReportIfDeviceAnswers(report);
  try {
    report.AddNumber("saved", SaveFound(scan.stations));
  } catch (const StationsFailure& failure) {
    session.ReportResult(report);
    return ReportStationsFailure(session, failure);
  }
  return session.ReportIfDeviceAnswers(report);
}

constexpr OptionDef kNames{"--names"};
constexpr OptionDef kSeconds{"--seconds", true};
constexpr OptionDef kSave{"--save"};
constexpr const OptionDef* kOptions[] = {&kNames, &kSeconds, &kSave};

Action ParseScan(Arguments& arguments) {
  ScanRequest request;
  std::optional<std::chrono::milliseconds> seconds;
  while (const OptionDef* option = arguments.PeekOption(kOptions)) {
    if (option == &kNames) {
      arguments.Next();
      request.options.names = kDefaultNameWait;
    } else if (option == &kSave) {
      arguments.Next();
      request.save = true;
    } else if (option == &kSeconds) {
      arguments.Next();
      seconds = SecondsOption(arguments, "scan");
    }
  }
  if (seconds && !request.options.names) {
    throw UsageError{"scan --seconds is the wait for each station's name: it needs --names"};
  }
  if (seconds) request.options.names = *seconds;
  if (request.save) arguments.ReadsStationsFile();
  return [request](Session& session) { return Scan(session, request); };
}

}  // namespace

extern const CommandDef kScanCommand = {
    "scan",
    [] {
      return "  scan " + OptionsSynopsis(kOptions) +
             "\n"
             "                     search the whole band upward from just above " +
             BandLowText() + R"( MHz, muted,
                     and print each frequency with a signal and its strength as
                     it is found; the volume is set back afterwards. With
                     --names wait at each station at most N seconds (default
                     )" +
             SecondsText(kDefaultNameWait) +
             R"() for its RDS name, unless the card reports no RDS
                     there, and print it too. With --save, each station found
                     whose frequency no favourite has yet is saved under its RDS
                     name where --names found one that is free, else under its
                     frequency ("104.00"). On a terminal the frequency reached
                     and the stations found so far show on standard error
)";
    },
    true,
    ParseScan,
    {},
    kOptions,
};

}  // namespace ctl
