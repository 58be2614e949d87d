#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "ctl/stations/stations_file.h"

namespace ctl {

// The station that tvfm-ctl last played, kept between runs for tune --last: one line, the
// frequency as shown ("94.20"), in $XDG_STATE_HOME/tvfm/last-station (an absolute
// XDG_STATE_HOME only), else ~/.local/state/tvfm/last-station. The window keeps nothing.
// Throws FileFailure when the system names no such folder.
std::filesystem::path LastStationPath();

// The frequency kept, or nullopt when none is kept yet. Throws FileFailure for a file that is
// not a regular file (a link, a FIFO), cannot be read or holds no frequency of the band.
std::optional<long double> ReadLastStation();

// Keeps mhz as the last station, unless the file holds it already: written whole to a file
// of its own beside it and renamed over it, so that a reader (or a run at the same time)
// finds the old line or the new, and a link or FIFO there is replaced, never followed. The
// folders are made for the user alone. Throws FileFailure.
void KeepLastStation(long double mhz);

// How each system reads the file (last_station_posix.cpp, ctl/windows/last_station.cpp): its
// text, at least kLongestLastStation + 1 bytes of it where it has more, or nullopt when there
// is no file. Throws FileFailure.
constexpr std::size_t kLongestLastStation = 32;
std::optional<std::string> ReadLastStationFile(const std::filesystem::path& file);

}  // namespace ctl
