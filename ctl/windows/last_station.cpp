// The last station on Windows: %LOCALAPPDATA%\tvfm\last-station, through the favourites file's
// reading and replacement.
#include "ctl/stations/last_station.h"

#include <shlobj.h>
#include <windows.h>

#include <cstdlib>
#include <string>

namespace ctl {

// A set and non-empty LOCALAPPDATA wins over the system's known folder; FileFailure is thrown when
// neither gives a path. The folder is not created here.
std::filesystem::path LastStationPath() {
  if (const wchar_t* local = _wgetenv(L"LOCALAPPDATA"); local && *local) {
    return std::filesystem::path(local) / "tvfm" / "last-station";
  }
  wchar_t* known = nullptr;
  std::optional<std::filesystem::path> folder;
  if (SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &known) == S_OK) folder = known;
  // Freed after folder has copied the path, and also after a failure, when the pointer may be
  // null.
  CoTaskMemFree(known);
  if (!folder) throw FileFailure{"no folder for the last station: LOCALAPPDATA is not set"};
  return *folder / "tvfm" / "last-station";
}

std::optional<std::string> ReadLastStationFile(const std::filesystem::path& file) {
  return ReadWholeFile(file);
}

}  // namespace ctl
