/*
 * Keeps the last played station as one line of text; saving reads the old line first and writes
 * only when the new one differs.
 */
#include "ctl/stations/last_station.h"

#include "ctl/command_line/megahertz.h"
#include "ctl/command_line/rule_text.h"
#include "ctl/output/report.h"

namespace ctl {

std::optional<long double> ReadLastStation() {
  const std::filesystem::path file = LastStationPath();
  std::optional<std::string> line = ReadLastStationFile(file);
  if (!line) return std::nullopt;
  // Longer than a frequency's line can be: the file is not one.
  const bool tooLong = line->size() > kLongestLastStation;
  // Drops one newline at most, so "94.20\n" is parsed as "94.20"; the length was measured with it.
  if (line->ends_with('\n')) line->pop_back();
  const std::optional<long double> mhz = tooLong ? std::nullopt : BandFrequency(*line);
  if (!mhz) {
    throw FileFailure{PathText(file) + " holds no frequency strictly between " + BandLimitsText() +
                      " MHz"};
  }
  return mhz;
}

void KeepLastStation(long double mhz) {
  const std::string line = ShownMHz(mhz) + "\n";
  try {
    // Compares the text as shown, so frequencies that differ only beyond the shown digits cause no
    // write.
    if (const auto kept = ReadLastStation(); kept && ShownMHz(*kept) + "\n" == line) return;
  } catch (const FileFailure&) {
    // Whatever stands there is replaced.
  }
  const std::filesystem::path file = LastStationPath();
  MakeFolderFor(file);
  ReplaceUnguardedFile(file, line);
}

}  // namespace ctl
