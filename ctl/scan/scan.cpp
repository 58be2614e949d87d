#include "ctl/scan/scan.h"

#include <cmath>

#include "ctl/rds/rds_reading.h"
#include "ctl/scan/scan_progress.h"
#include "ctl/session.h"
#include "platform/devices/band.h"

namespace ctl {

ScanResult ScanBand(TDSTVTuner& tuner, const std::function<bool()>& stopRequested,
                    const std::function<bool(ScanResult::Station&)>& atStation) {
  ScanResult result;
  result.volume = tuner.GetVolume();
  // Each Seek mutes and restores by itself; muting around them all keeps the sound off
  // between two stations, and each Seek then restores the 0 it read.
  tuner.SetVolume(0);
  // The smallest frequency above the limit: its first search step is the band's first
  // 0.1 MHz step, and the component is never left at a frequency outside the band.
  const long double low = kBandLowMHz;
  const long double high = kBandHighMHz;
  tuner.SetFrequency(std::nextafter(low, high));
  for (;;) {
    if (stopRequested()) {
      result.interrupted = true;
      break;
    }
    if (!tuner.Seek(true, stopRequested)) {
      result.interrupted = stopRequested();
      break;
    }
    result.stations.push_back({tuner.Frequency(), tuner.GetSignalStrength()});
    if (atStation && !atStation(result.stations.back())) {
      result.interrupted = true;
      break;
    }
  }
  tuner.SetVolume(result.volume);
  return result;
}

ScanResult ScanBand(Session& session, const ScanOptions& options) {
  TDSTVTuner& tuner = session.Tuner();
  std::optional<ScanProgress> progress;
  if (Output* terminal = session.ProgressTerminal()) progress.emplace(*terminal);
  std::size_t found = 0;
  // A plain scan off a terminal asks nothing more at each step than whether to end.
  std::function<bool()> stop = [&] { return session.SearchMustEnd(); };
  if (progress) {
    stop = [&] {
      progress->Reached(tuner.Frequency(), found);
      return session.SearchMustEnd();
    };
  }
  // The flags come with the strength that the scan has just read at the station.
  const auto sendsNoRds = [&] {
    const auto flags = session.LastReceptionFlags();
    return flags && flags->rds.has_value() && !*flags->rds;
  };
  std::function<bool(ScanResult::Station&)> atStation;
  if (progress || options.names || options.found) {
    atStation = [&](ScanResult::Station& station) {
      // A search that stopped on a failed request read another frequency's signal: no station.
      if (session.DeviceFailed()) return false;
      ++found;
      if (options.names && !sendsNoRds()) {
        if (progress) progress->Naming(station.mhz, found);
        const RdsReading reading = WaitForServiceName(session, *options.names);
        if (reading.end == RdsEnd::Failed || reading.end == RdsEnd::Halted) return false;
        if (reading.end == RdsEnd::Named) station.name = reading.report.serviceName.value;
      }
      if (options.found) {
        // Its line on the terminal that shows the progress too would be written over.
        if (progress) progress->Erase();
        options.found(station);
      }
      return true;
    };
  }
  ScanResult result = ScanBand(tuner, stop, atStation);
  if (progress) progress->Erase();
  return result;
}

}  // namespace ctl
