#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ctl/command_line/megahertz.h"
#include "ctl/command_line/rule_text.h"
#include "ctl/output/report.h"
#include "ctl/stations/last_station.h"

namespace ctl {

namespace {

// More than a frequency's line can hold: the file is not one.
constexpr std::size_t kLongestLine = 32;

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path, int error) {
  throw FileFailure{"cannot " + what + " " + PathText(path) + ": " + std::strerror(error)};
}

// The folder and those above it that are missing, made from the top down, for the user alone.
void MakeFolders(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> missing;
  struct stat status {};
  for (std::filesystem::path path = folder; !path.empty() && stat(path.c_str(), &status) != 0;
       path = path.parent_path()) {
    if (errno != ENOENT) Fail("make the folder", path, errno);
    missing.push_back(path);
    if (path == path.parent_path()) break;
  }
  for (auto path = missing.rbegin(); path != missing.rend(); ++path) {
    if (mkdir(path->c_str(), 0700) != 0 && errno != EEXIST) Fail("make the folder", *path, errno);
  }
}

void WriteAll(int fd, const std::string& text, const std::filesystem::path& path) {
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail("write", path, errno);
    written += static_cast<std::size_t>(n);
  }
}

}  // namespace

std::filesystem::path LastStationPath() {
  if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && *xdg == '/') {
    return std::filesystem::path(xdg) / "tvfm" / "last-station";
  }
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    throw FileFailure{"no folder for the last station: neither XDG_STATE_HOME nor HOME is set"};
  }
  return std::filesystem::path(home) / ".local" / "state" / "tvfm" / "last-station";
}

std::optional<long double> ReadLastStation() {
  const std::filesystem::path file = LastStationPath();
  // Neither a link followed nor a FIFO waited on: the file is tvfm-ctl's own, and nothing else.
  const int fd = open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) return std::nullopt;
  if (fd < 0 && errno == ELOOP) throw FileFailure{PathText(file) + " is a symbolic link"};
  if (fd < 0) Fail("read", file, errno);
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(fd);
    throw FileFailure{PathText(file) + " is not a regular file"};
  }
  char buffer[kLongestLine + 1];
  std::size_t used = 0;
  for (;;) {
    const ssize_t n = read(fd, buffer + used, sizeof buffer - used);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      close(fd);
      Fail("read", file, error);
    }
    used += static_cast<std::size_t>(n);
    if (n == 0 || used == sizeof buffer) break;
  }
  close(fd);
  std::string line(buffer, used);
  if (line.ends_with('\n')) line.pop_back();
  const std::optional<long double> mhz = used <= kLongestLine ? BandFrequency(line) : std::nullopt;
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
  MakeFolders(file.parent_path());
  std::string temporary = PathText(file) + ".XXXXXX";
  int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) Fail("write", file, errno);
  try {
    WriteAll(fd, line, temporary);
    // The rename must not land before the line does.
    if (fsync(fd) != 0) Fail("write", temporary, errno);
    const int closed = close(fd);
    fd = -1;
    if (closed != 0) Fail("write", temporary, errno);
    if (rename(temporary.c_str(), file.c_str()) != 0) Fail("replace", file, errno);
  } catch (...) {
    if (fd >= 0) close(fd);
    unlink(temporary.c_str());
    throw;
  }
}

}  // namespace ctl
