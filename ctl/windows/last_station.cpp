// The last station on Windows: %LOCALAPPDATA%\tvfm\last-station, through the favourites file's
// reading and replacement.
#include "ctl/stations/last_station.h"

#include <shlobj.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "ctl/command_line/megahertz.h"
#include "ctl/command_line/rule_text.h"
#include "ctl/output/report.h"

namespace ctl {

std::filesystem::path LastStationPath() {
  if (const wchar_t* local = _wgetenv(L"LOCALAPPDATA"); local && *local) {
    return std::filesystem::path(local) / "tvfm" / "last-station";
  }
  wchar_t* known = nullptr;
  std::optional<std::filesystem::path> folder;
  if (SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &known) == S_OK) folder = known;
  CoTaskMemFree(known);
  if (!folder) throw FileFailure{"no folder for the last station: LOCALAPPDATA is not set"};
  return *folder / "tvfm" / "last-station";
}

std::optional<long double> ReadLastStation() {
  const std::filesystem::path file = LastStationPath();
  std::optional<std::string> text = ReadWholeFile(file);
  if (!text) return std::nullopt;
  if (text->ends_with('\n')) text->pop_back();
  const std::optional<long double> mhz = BandFrequency(*text);
  if (!mhz) {
    throw FileFailure{PathText(file) + " holds no frequency strictly between " + BandLimitsText() +
                      " MHz"};
  }
  return mhz;
}

void KeepLastStation(long double mhz) {
  const std::string line = ShownMHz(mhz) + "\n";
  try {
    if (const auto kept = ReadLastStation(); kept && ShownMHz(*kept) + "\n" == line) return;
  } catch (const FileFailure&) {
    // Whatever stands there is replaced.
  }
  const std::filesystem::path file = LastStationPath();
  MakeFolderFor(file);
  ReplaceWholeFile(file, line);
}

}  // namespace ctl
